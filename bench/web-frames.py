#!/usr/bin/python3
"""The game's logic step per frame in headless chromium, timed around the runtime's step as
LevelBench does natively, and the frames of steady play that allocated on the heap (every
operator new of the browser build is counted). Level20 idle, then under the built-in player.
    bench/web-frames.py build-web 20"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'tests', 'web'))
import cdp  # noqa: E402

folder = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
server = cdp.Server(folder)
browser = cdp.Browser()
STATS = "Module.ccall('limber_frame_stats', 'string', [], [])"
for name, query in (('idle', '?scene=Level20&ads=fill_rate:0'), ('autoplay', '?scene=Level20&ads=fill_rate:0&autoplay=1')):
    page = browser.new_page(390, 844, 1)
    page.navigate(server.url(query))
    page.wait_log('Loaded scene Level20', 60)
    page.pump(3)  # past the level's start and the clips made one per frame
    page.eval(STATS)
    page.pump(seconds)
    frames, total, worst, allocating, allocations = page.eval(STATS).split()
    frames = int(frames)
    print('%-8s %5d frames: step mean %.1f us, max %.2f ms; %s frames allocated (%s allocations)' %
          (name, frames, 1000 * float(total) / max(1, frames), float(worst), allocating, allocations))
    page.close()
browser.close()
server.close()
