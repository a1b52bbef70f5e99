#!/usr/bin/python3
"""The game's logic step in headless chromium, Level20 idle, then under the built-in player:
- per frame (median and mean): timed around the runtime's step in the page's own frames, every one a fixed
  1/60 s (?fixed-step=1, so that a slow software-drawn page does the logic of a phone's frame,
  not four physics steps of a 15 fps one), and the frames that allocated on the heap (every
  operator new of the browser build is counted);
- back to back: 600 steps in a row, as LevelBench times them natively (a hot cache, no drawing
  between them), after 600 to warm up.
The page is served cross-origin isolated, so that performance.now() is not coarsened to 100 us.
    bench/web-frames.py build-web 15"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'tests', 'web'))
import cdp  # noqa: E402

folder = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
server = cdp.Server(folder, isolated=True)
browser = cdp.Browser()
STATS = "Module.ccall('limber_frame_stats', 'string', [], [])"
STEPS = "Module.ccall('limber_steps', 'number', ['number'], [600])"
for name, query in (('idle', '?scene=Level20&ads=fill_rate:0&fixed-step=1'),
                    ('autoplay', '?scene=Level20&ads=fill_rate:0&fixed-step=1&autoplay=1')):
    page = browser.new_page(390, 844, 1)
    page.navigate(server.url(query))
    page.wait_log('Loaded scene Level20', 60)
    assert page.eval('crossOriginIsolated'), 'the page is not cross-origin isolated'
    # Past the level's start and the clips made one per frame: 3 s of the game's time.
    warm, deadline = 0, time.time() + 60
    while warm < 180 and time.time() < deadline:
        page.pump(0.5)
        warm += int(page.eval(STATS).split()[0])
    page.pump(seconds)
    frames, total, worst, allocating, allocations, median = page.eval(STATS).split()
    frames = int(frames)
    line = '%-8s %5d frames: step median %.1f us, mean %.1f us, max %.2f ms; %s frames allocated (%s allocations)' % (
        name, frames, 1000 * float(median), 1000 * float(total) / max(1, frames), float(worst), allocating, allocations)
    if name == 'idle':  # (the player's would reach the level's end and load the next scene)
        page.eval(STEPS)
        line += '; back to back %.1f us a step' % page.eval(STEPS)
    print(line)
    page.close()
browser.close()
server.close()
