"""A small client of chromium's DevTools protocol for the browser tests: one headless browser on
SwiftShader, one page in a phone-sized viewport, touches sent as a phone sends them."""
import base64
import io
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request
import functools
import http.server

import websocket  # Debian's python3-websocket
from PIL import Image  # Debian's python3-pil


class Server:
    """Serves a folder on 127.0.0.1 at a free port, in a thread. isolated: with the headers that
    make the page cross-origin isolated, where performance.now() is precise to a few microseconds
    rather than 100 (for the benchmarks)."""

    def __init__(self, folder, isolated=False):
        handler = functools.partial(_IsolatedHandler if isolated else _QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, query=''):
        return 'http://127.0.0.1:%d/index.html%s' % (self.port, query)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{'.wasm': 'application/wasm'})

    def log_message(self, *args):
        pass


class _IsolatedHandler(_QuietHandler):
    def end_headers(self):
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()


def chromium_path():
    for name in (os.environ.get('LIMBER_CHROMIUM', ''), 'chromium', 'chromium-browser', 'google-chrome'):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError('no chromium on PATH (set LIMBER_CHROMIUM)')


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix='limber-chromium-')
        args = [chromium_path(), '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--remote-debugging-port=0', '--user-data-dir=' + self.profile,
                '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--autoplay-policy=user-gesture-required', '--window-size=390,844', 'about:blank']
        if hasattr(os, 'geteuid') and os.geteuid() == 0:
            args.insert(1, '--no-sandbox')  # chromium refuses to start as root without it
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.port = None
        deadline = time.time() + 30
        while time.time() < deadline:
            line = self.proc.stderr.readline()
            if not line:
                break
            if 'DevTools listening on ws://' in line:
                self.port = int(line.split('ws://127.0.0.1:')[1].split('/')[0])
                break
        if not self.port:
            self.close()
            raise RuntimeError('chromium did not start its DevTools endpoint')
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        for _ in self.proc.stderr:
            pass

    def new_page(self, width=390, height=844, scale=3):
        req = urllib.request.Request('http://127.0.0.1:%d/json/new?about:blank' % self.port, method='PUT')
        info = json.load(urllib.request.urlopen(req, timeout=10))
        return Page(self, info, width, height, scale)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, browser, info, width, height, scale):
        self.browser = browser
        self.id = info['id']
        self.ws = websocket.create_connection(info['webSocketDebuggerUrl'], timeout=60, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.console_at = []  # when each console line was written (ms since the epoch)
        self.send('Runtime.enable')
        self.send('Page.enable')
        self.resize(width, height, scale)
        self.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)

    # --- protocol
    def send(self, method, **params):
        self.next_id += 1
        my = self.next_id
        self.ws.send(json.dumps({'id': my, 'method': method, 'params': params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get('id') == my:
                if 'error' in msg:
                    raise RuntimeError('%s: %s' % (method, msg['error']))
                return msg.get('result', {})
            self._event(msg)

    def _event(self, msg):
        if msg.get('method') == 'Runtime.consoleAPICalled':
            args = msg['params'].get('args', [])
            self.console.append(' '.join(str(a.get('value', a.get('description', ''))) for a in args))
            self.console_at.append(msg['params'].get('timestamp', 0))
        elif msg.get('method') == 'Runtime.exceptionThrown':
            d = msg['params']['exceptionDetails']
            self.console.append('EXCEPTION ' + str(d.get('exception', {}).get('description', d.get('text'))))
            self.console_at.append(msg['params'].get('timestamp', 0))

    def pump(self, seconds=0.05):
        """Reads the events that come in for that long."""
        deadline = time.time() + seconds
        try:
            while True:
                left = deadline - time.time()
                if left <= 0:
                    break
                self.ws.settimeout(left)
                self._event(json.loads(self.ws.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.ws.settimeout(60)

    def eval(self, expression):
        r = self.send('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in r:
            raise RuntimeError('evaluate %s: %s' % (expression, r['exceptionDetails']))
        return r['result'].get('value')

    def wait_for(self, expression, timeout=30, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.eval(expression)
            except RuntimeError as e:
                # Asked while the page navigates (a reload under way): ask again in the new one.
                if 'navigated or closed' not in str(e) and 'Cannot find context' not in str(e):
                    raise
                value = None
            if value:
                return value
            self.pump(0.1)
        raise AssertionError('timed out after %gs waiting for %s\n--- console:\n%s' %
                             (timeout, what or expression, '\n'.join(self.console[-40:])))

    def wait_log(self, text, timeout=30, start=0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            for line in self.console[start:]:
                if text in line:
                    return line
            self.pump(0.1)
        raise AssertionError('timed out after %gs waiting for the log line "%s"\n--- console:\n%s' %
                             (timeout, text, '\n'.join(self.console[-40:])))

    # --- page
    def resize(self, width, height, scale=3, mobile=True):
        self.width, self.height, self.scale = width, height, scale
        self.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile, screenOrientation={'type': 'portraitPrimary' if height >= width else 'landscapePrimary',
                                                  'angle': 0 if height >= width else 90})

    def navigate(self, url):
        self.console = []
        self.console_at = []
        self.send('Page.navigate', url=url)

    def reload(self):
        self.console = []
        self.console_at = []
        self.send('Page.reload', ignoreCache=False)

    def screenshot(self):
        data = self.send('Page.captureScreenshot', format='png')['data']
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')

    # --- touches, in CSS pixels of the page
    def touch(self, kind, x=None, y=None):
        points = [] if kind == 'touchEnd' else [{'x': x, 'y': y, 'id': 0, 'radiusX': 4, 'radiusY': 4, 'force': 1}]
        self.send('Input.dispatchTouchEvent', type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch('touchStart', x, y)
        self.pump(0.08)
        self.touch('touchEnd')
        self.pump(0.08)

    def drag(self, x0, y0, x1, y1, seconds=0.6, steps=20, hold=0.15):
        self.touch('touchStart', x0, y0)
        self.pump(hold)
        for i in range(1, steps + 1):
            t = i / steps
            self.touch('touchMove', x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            self.pump(seconds / steps)
        self.pump(hold)
        self.touch('touchEnd')
        self.pump(0.1)

    # --- the mouse, as a desktop browser sends it
    def mouse(self, kind, x, y, pressed=False):
        self.send('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left' if pressed or kind != 'mouseMoved' else 'none',
                  buttons=1 if pressed else 0, clickCount=1 if kind != 'mouseMoved' else 0)

    def tabs(self):
        """The browser's pages as it lists them: id, url, webSocketDebuggerUrl."""
        listed = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json/list' % self.browser.port, timeout=10))
        return [t for t in listed if t.get('type') == 'page']

    def history_of(self, tab):
        """The addresses another tab was asked to go to, oldest first; closes that tab."""
        ws = websocket.create_connection(tab['webSocketDebuggerUrl'], timeout=20, suppress_origin=True)
        try:
            ws.send(json.dumps({'id': 1, 'method': 'Page.getNavigationHistory', 'params': {}}))
            while True:
                msg = json.loads(ws.recv())
                if msg.get('id') == 1:
                    return [e['url'] for e in msg.get('result', {}).get('entries', [])]
        finally:
            ws.close()
            urllib.request.urlopen('http://127.0.0.1:%d/json/close/%s' % (self.browser.port, tab['id']), timeout=10)

    def close(self):
        try:
            self.ws.close()
            urllib.request.urlopen('http://127.0.0.1:%d/json/close/%s' % (self.browser.port, self.id), timeout=10)
        except Exception:
            pass
