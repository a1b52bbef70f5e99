#!/usr/bin/python3
"""Navigation to the first drawn frame in headless chromium (SwiftShader), 390x844 at pixel ratio 3:
the game's page (build-web/index.html, the entry scene's first frame) against the same page around
BarePage (an SDL2 WebAssembly program clearing one frame), alternating, each in a fresh profile.
Also the time from navigation until the consent panel answered a tap on Accept: when the game
logged the answer (the console's own time of the line), and when this script saw it (which adds
the tap's own 80 ms between touch start and end and this script's polling).
    cmake --build build-web --target BarePage && bench/web-startup.py build-web 9"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', 'tests', 'web'))
import cdp  # noqa: E402

folder = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
server = cdp.Server(folder)
game, bare, consent, logged = [], [], [], []
LOCATE = """(function () {
  var c = Module.canvas, r = c.getBoundingClientRect();
  var a = Module.ccall('limber_locate', 'string', ['string', 'number', 'number'], ['PrivacyPanel/AcceptButton', 0.5, 0.5]);
  if (!a) return '';
  var p = a.split(' ').map(Number);
  return [p[0] * r.width / c.width + r.left, (c.height - p[1]) * r.height / c.height + r.top];
})()"""
for i in range(runs):
    for page_name, out in (('bare.html', bare), ('index.html', game)):
        browser = cdp.Browser()
        page = browser.new_page()
        page.navigate('http://127.0.0.1:%d/%s' % (server.port, page_name))
        out.append(page.wait_for("typeof Module !== 'undefined' && Module.limberFirstFrameAt", 60))
        if page_name == 'index.html':
            at = None
            while not at:
                at = page.eval(LOCATE)
                if not at:
                    page.pump(0.01)
            page.tap(*at)
            line = page.wait_log('Ad network: consent user_consent=true', 10)
            consent.append(page.eval('performance.now()'))
            logged.append(page.console_at[page.console.index(line)] - page.eval('performance.timeOrigin'))
        page.close()
        browser.close()
server.close()
g, b = statistics.median(game), statistics.median(bare)
print('first frame: game %.0f ms, bare %.0f ms, ratio %.2f (%d runs each)' % (g, b, g / b, runs))
print('consent answered a tap: logged at median %.0f ms after navigation (max %.0f), seen by this script at %.0f (max %.0f)' %
      (statistics.median(logged), max(logged), statistics.median(consent), max(consent)))
