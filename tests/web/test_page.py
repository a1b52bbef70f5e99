"""The browser build played in Debian's chromium, headless on SwiftShader, in a phone's viewport
with touches as a phone sends them. Run by scripts/test-web (it builds build-web/ first)."""
import json
import os
import random
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import cdp  # noqa: E402

BUILD = os.environ.get('LIMBER_WEB_BUILD', os.path.join(os.path.dirname(__file__), '..', '..', 'build-web'))
SHOTS = os.environ.get('LIMBER_WEB_SHOTS', '')  # a folder to keep the screenshots in, for looking at them
PORTRAIT = (390, 844)
# The long runs of the built-in player draw at pixel ratio 1: SwiftShader draws a 3x canvas on
# the CPU at a few frames a second, and the game's clock would crawl with it.
PLAY_SCALE = 1
LANDSCAPE = (844, 390)

SETTINGS_JS = """(function () {
  try { var t = FS.readFile('/data/settings.json', {encoding: 'utf8'}); } catch (e) { return null; }
  return t;
})()"""


def parse_settings(text):
    """The stored settings file as the game checks it: header, length, CRC-32, JSON."""
    import zlib
    header, _, payload = text.partition('\n')
    parts = header.split(' ')
    assert len(parts) == 4 and parts[0] == 'LIMBER-SETTINGS' and parts[1] == '1', 'bad header %r' % header
    raw = payload.encode('utf-8')
    assert int(parts[2]) == len(raw), 'length %s, payload %d bytes' % (parts[2], len(raw))
    assert '%08x' % zlib.crc32(raw) == parts[3], 'CRC mismatch'
    return {k: v['value'] for k, v in json.loads(payload).items()}


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = cdp.Server(BUILD)
        cls.browser = cdp.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def setUp(self):
        self.page = self.browser.new_page(*PORTRAIT)
        origin = 'http://127.0.0.1:%d' % self.server.port
        self.page.send('Storage.clearDataForOrigin', origin=origin, storageTypes='all')

    def tearDown(self):
        self.page.close()

    # --- helpers
    def open(self, query='', size=PORTRAIT, scale=3, mobile=True):
        self.page.resize(size[0], size[1], scale, mobile)
        self.started = time.time()
        self.page.navigate(self.server.url(query))
        self.page.wait_for("typeof Module !== 'undefined' && Module.limberFirstFrameAt !== undefined", 60,
                           'the first frame')

    def locate(self, what, fx=0.5, fy=0.5):
        """What the game shows, in the page's CSS pixels; None when it is not there."""
        found = self.page.eval("""(function () {
          if (typeof Module === 'undefined' || !Module.ccall) return '';
          var c = Module.canvas, r = c.getBoundingClientRect();
          var a = Module.ccall('limber_locate', 'string', ['string', 'number', 'number'], [%s, %f, %f]);
          if (!a) return '';
          var p = a.split(' ').map(Number);
          return [p[0] * r.width / c.width + r.left, (c.height - p[1]) * r.height / c.height + r.top];
        })()""" % (json.dumps(what), fx, fy))
        return found or None

    def wait_locate(self, what, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            p = self.locate(what)
            if p:
                return p
            self.page.pump(0.1)
        self.fail('%s never showed\n%s' % (what, '\n'.join(self.page.console[-30:])))

    def tap_widget(self, what, timeout=30):
        x, y = self.wait_locate(what, timeout)
        self.page.tap(x, y)

    def settings(self):
        text = self.page.eval(SETTINGS_JS)
        return parse_settings(text) if text else {}

    def wait_stored(self, key, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            s = self.settings()
            if key in s:
                return s
            self.page.pump(0.2)
        self.fail('%s was never stored\n%s' % (key, '\n'.join(self.page.console[-30:])))

    def wait_written_back(self):
        """Until a write-back to IndexedDB started after now has finished."""
        n = self.page.eval('Module.limberStores')
        self.page.eval('Module.limberStore()')
        self.page.wait_for('Module.limberStores > %d' % n, 20, 'the write-back')

    def shot(self, name):
        image = self.page.screenshot()
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            image.save(os.path.join(SHOTS, name + '.png'))
        return image

    def pixel_at(self, image, point):
        return image.getpixel((int(point[0] * image.width / self.page.width), int(point[1] * image.height / self.page.height)))

    def accept_and_close_app_open_ad(self):
        self.tap_widget('PrivacyPanel/AcceptButton')
        self.wait_stored('IsPrivacyAccepted')
        # The app-open ad: its close button counts down first; a tap before that does nothing.
        deadline = time.time() + 40
        while time.time() < deadline:
            if any('app-open "limber-app-open" closed' in line for line in self.page.console):
                return
            p = self.locate('FullScreenAd/CloseButton')
            if p:
                self.page.tap(*p)
            self.page.pump(0.5)
        self.fail('the app-open ad was not closed by a tap\n' + '\n'.join(self.page.console[-30:]))

    # --- the tests
    def test_first_frame_and_consent_panel_in_both_orientations(self):
        for name, size in (('portrait', PORTRAIT), ('landscape', LANDSCAPE)):
            with self.subTest(name):
                self.page.send('Storage.clearDataForOrigin', origin='http://127.0.0.1:%d' % self.server.port,
                               storageTypes='all')
                self.open('', size)
                self.wait_locate('PrivacyPanel/AcceptButton')
                self.page.pump(1.5)  # the panel fades in
                accept = self.locate('PrivacyPanel/AcceptButton', 0.95, 0.5)  # beside its label
                image = self.shot('consent-' + name)
                self.assertEqual(image.size, (size[0] * 3, size[1] * 3), 'the canvas is drawn at the pixel ratio')
                r, g, b = self.pixel_at(image, accept)
                self.assertTrue(g > 100 and g > r + 40 and g > b + 40, 'Accept is green at %s: %s' % (accept, (r, g, b)))
                corner = self.pixel_at(image, (5, 5))
                self.assertNotEqual(corner, (r, g, b))
                self.assertLess(max(corner), 80, 'the backdrop is the dark loading colour')
                self.assertEqual(self.page.eval("document.getElementById('loading').style.display"), 'none')

    def test_consent_answers_a_tap_soon_after_navigation(self):
        self.open()
        self.tap_widget('PrivacyPanel/AcceptButton')
        self.page.wait_log('Ad network: consent user_consent=true', 10)
        answered = time.time() - self.started
        print('consent answered %.2f s after navigation' % answered, file=sys.stderr)
        self.assertLess(answered, 10, 'far beyond the 1.5 s this machine manages (bench/README.md)')

    def test_taps_accept_close_the_ad_and_a_drag_finishes_tutorial1(self):
        self.open('?ads=close_after:1')
        self.accept_and_close_app_open_ad()
        self.page.wait_log('Loaded scene Tutorial1', 30)
        handle = self.wait_locate('handle:0')
        ring = self.wait_locate('ring:0')
        self.page.pump(1.5)  # the character's opening
        handle, ring = self.wait_locate('handle:0'), self.wait_locate('ring:0')
        self.page.touch('touchStart', *handle)
        self.page.pump(0.2)
        steps = 15
        for i in range(1, steps + 1):
            t = i / steps
            self.page.touch('touchMove', handle[0] + (ring[0] - handle[0]) * t, handle[1] + (ring[1] - handle[1]) * t)
            self.page.pump(0.03)
            if i == steps // 2:
                self.shot('tutorial1-mid-drag')
        # A second finger on the way is ignored, as the game ignores it everywhere.
        self.page.send('Input.dispatchTouchEvent', type='touchMove', touchPoints=[
            {'x': ring[0], 'y': ring[1], 'id': 0}, {'x': 20, 'y': 20, 'id': 1}])
        self.page.pump(0.3)
        self.page.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])
        self.wait_stored('FirstTutorial', 20)
        self.wait_locate('LevelComplete/NextButton', 20)

    def test_a_mouse_drag_finishes_tutorial1_in_a_desktop_browser(self):
        # A desktop browser: no touch at all, a mouse held down across the drag.
        self.page.send('Emulation.setTouchEmulationEnabled', enabled=False)
        self.open('?scene=Tutorial1&ads=fill_rate:0', (1280, 720), 1, mobile=False)
        self.assertEqual(self.page.eval("navigator.maxTouchPoints"), 0)
        self.page.wait_log('Loaded scene Tutorial1', 30)
        self.wait_locate('handle:0')
        self.page.pump(1.5)  # the character's opening
        handle, ring = self.wait_locate('handle:0'), self.wait_locate('ring:0')
        self.page.mouse('mouseMoved', *handle)
        self.page.mouse('mousePressed', *handle, pressed=True)
        self.page.pump(0.2)
        steps = 15
        for i in range(1, steps + 1):
            t = i / steps
            self.page.mouse('mouseMoved', handle[0] + (ring[0] - handle[0]) * t, handle[1] + (ring[1] - handle[1]) * t,
                            pressed=True)
            self.page.pump(0.03)
            if i == steps // 2:
                # Halfway, button still down: the handle follows the mouse.
                self.page.pump(0.3)
                now = self.locate('handle:0')
                gone = ((now[0] - handle[0]) ** 2 + (now[1] - handle[1]) ** 2) ** 0.5
                whole = ((ring[0] - handle[0]) ** 2 + (ring[1] - handle[1]) ** 2) ** 0.5
                self.assertGreater(gone, 0.25 * whole, 'the handle stayed at %s under a mouse at the halfway mark' % now)
        self.page.pump(0.2)
        self.page.mouse('mouseReleased', *ring)
        self.wait_stored('FirstTutorial', 20)
        self.wait_locate('LevelComplete/NextButton', 20)

    def test_the_privacy_policy_opens_in_a_new_tab_and_its_address_shows(self):
        self.open()
        self.wait_locate('PrivacyPanel/PolicyButton')
        self.page.pump(1.0)  # the panel fades in
        self.assertIsNone(self.locate('PrivacyAddress/Card/Address'), 'the address shows before the tap')
        before = set(t['id'] for t in self.page.tabs())
        self.tap_widget('PrivacyPanel/PolicyButton')
        self.page.wait_log('Opened web address "https://limber.example/privacy"', 10)
        deadline = time.time() + 10
        opened = []
        while time.time() < deadline and not opened:
            opened = [t for t in self.page.tabs() if t['id'] not in before]
            self.page.pump(0.1)
        self.assertEqual(len(opened), 1, 'one new tab')
        # No network here: the tab ends on an error page, but the address it was sent to shows.
        tab = opened[0]
        while time.time() < deadline + 10 and not tab['url']:
            self.page.pump(0.2)
            tab = next((t for t in self.page.tabs() if t['id'] == tab['id']), tab)
        self.assertIn('https://limber.example/privacy', self.page.history_of(tab) + [tab['url']])
        # The address is on the screen too, for a browser that opened no window.
        self.wait_locate('PrivacyAddress/Card/Address', 5)

    def test_the_built_in_player_finishes_tutorial2_and_level1_and_a_reload_keeps_progress(self):
        self.open('?autoplay=1&ads=close_after:1', PORTRAIT, PLAY_SCALE)
        self.page.wait_log('Loaded scene Tutorial2', 90)
        self.page.wait_log('Loaded scene Level1', 90)
        self.page.wait_log('Loaded scene Level2', 150)
        self.wait_written_back()
        before = self.settings()
        self.assertGreaterEqual(before.get('levelAt', 0), 1, 'past Level1')
        self.assertGreater(before.get('TotalCoins', 0), 0)
        self.open('', PORTRAIT, PLAY_SCALE)
        self.page.wait_log('Loaded scene', 30)
        after = self.settings()
        for key in ('levelAt', 'TotalCoins', 'FirstTutorial', 'SecondTutorial', 'IsPrivacyAccepted'):
            self.assertEqual(after.get(key), before.get(key), key)
        self.assertFalse(any('damaged' in line for line in self.page.console))

    def test_reloads_in_the_middle_of_write_backs_never_damage_the_settings(self):
        self.open('?autoplay=1&ads=close_after:1', PORTRAIT, PLAY_SCALE)
        rng = random.Random(7)
        last_level = 0
        for round_ in range(6):
            # The next write-back reloads the page while IndexedDB still holds it open.
            self.page.eval("""(function () {
              var store = Module.limberStore;
              Module.limberStore = function () { store(); setTimeout(function () { location.reload(); }, %d); };
            })()""" % rng.choice([0, 0, 1, 3]))
            self.page.console, self.page.console_at = [], []
            self.page.wait_for("typeof Module === 'undefined' || Module.limberFirstFrameAt === undefined || "
                               "!Module.limberStore.toString().includes('reload')", 90, 'the forced reload')
            self.page.wait_for("typeof Module !== 'undefined' && Module.limberFirstFrameAt !== undefined", 60)
            text = self.page.eval(SETTINGS_JS)
            if text is None:
                continue  # reloaded before the first write-back ever finished: nothing stored yet
            stored = parse_settings(text)  # raises when damaged
            self.assertGreaterEqual(stored.get('levelAt', 0), last_level, 'progress went back')
            last_level = stored.get('levelAt', 0)
            names = self.page.eval("FS.readdir('/data').join(' ')")
            self.assertNotIn('damaged', names)
            self.assertFalse(any('damaged' in line for line in self.page.console), round_)
            # The page came back without autoplay; the next round plays on from the stored state.
            self.page.navigate(self.server.url('?autoplay=1&ads=close_after:1'))  # same viewport
            self.page.wait_for("typeof Module !== 'undefined' && Module.limberFirstFrameAt !== undefined", 60)
            self.page.pump(rng.uniform(2, 6))

    def test_a_hidden_page_pauses_and_its_return_resumes(self):
        self.open('?scene=Level1&ads=fill_rate:0', PORTRAIT, PLAY_SCALE)
        self.page.wait_log('Loaded scene Level1', 30)
        stores = self.page.eval('Module.limberStores')
        hide = """(function (hidden) {
          Object.defineProperty(document, 'hidden', {configurable: true, get: function () { return hidden; }});
          Object.defineProperty(document, 'visibilityState', {configurable: true,
                                get: function () { return hidden ? 'hidden' : 'visible'; }});
          document.dispatchEvent(new Event('visibilitychange'));
        })(%s)"""
        self.page.eval(hide % 'true')
        self.page.wait_log('Paused', 10)
        # The pause flushes the settings, and the flush is written back to the browser's storage.
        self.page.wait_for('Module.limberStores > %d' % stores, 10, 'the write-back after the pause')
        self.page.eval(hide % 'false')
        self.page.wait_log('Resumed', 10)

    def test_the_remote_values_file_is_watched_in_the_browsers_storage(self):
        self.open('?scene=Level1&ads=fill_rate:0', PORTRAIT, PLAY_SCALE)
        self.page.wait_log('Loaded scene Level1', 30)
        # Past the game's one fetch at its start (0.2 s of its time), which would take a file
        # there by then itself and announce nothing: a file that appears after it is the watcher's.
        self.page.pump(3)
        start = len(self.page.console)
        self.page.eval("Module.FS.writeFile('/data/remote-config.json', '{\"InterstitialCounter\": 2}')")
        self.page.wait_log('App services: remote-config.json changed; 1 remote value(s) updated', 15, start)

    def test_a_fatal_error_is_reported_as_a_crash_at_the_next_load(self):
        self.open('?scene=Level1&ads=fill_rate:0', PORTRAIT, PLAY_SCALE)
        self.page.wait_log('Loaded scene Level1', 30)
        stores = self.page.eval('Module.limberStores')
        self.page.eval("setTimeout(function () { throw new TypeError('a fault in the page'); }, 0)")
        self.page.wait_for('Module.limberStores > %d' % stores, 10, 'the crash record written back')
        self.open('?scene=Level1&ads=fill_rate:0', PORTRAIT, PLAY_SCALE)
        self.page.wait_log('The last run crashed (uncaught exception); recorded in crashes.jsonl', 20)
        crashes = self.page.eval("FS.readFile('/data/crashes.jsonl', {encoding: 'utf8'})")
        report = json.loads(crashes.strip().split('\n')[-1])
        self.assertEqual(report['type'], 'fatal')
        self.assertIn('a fault in the page', report['exception'])
        self.assertEqual(report['scene'], 'Level1')

    def test_a_purchase_by_taps_is_worn_after_the_shop_closes(self):
        self.open('?autoplay=1&ads=close_after:1', PORTRAIT, PLAY_SCALE)
        self.page.wait_log('Loaded scene Level2', 240)
        self.wait_written_back()
        coins = self.settings()['TotalCoins']
        self.open('?scene=Level3&ads=fill_rate:0')
        self.tap_widget('PlayUI/ShopButton')
        self.tap_widget('GirlUI/GlassesTab')
        self.tap_widget('GirlUI/GlassesList/Glasses1')
        self.tap_widget('Actions/BuyButton')
        stored = self.wait_stored('Girl_Glasses_Unlocked_1', 10)
        self.assertLess(stored['TotalCoins'], coins, 'the purchase cost coins')
        self.tap_widget('Actions/SelectButton')
        self.page.pump(0.5)
        self.shot('shop-' + ('portrait'))
        self.tap_widget('ShopCanvas/ShopCloseButton')
        self.page.pump(1.0)
        self.shot('level-after-shop')
        self.wait_written_back()
        self.assertEqual(self.settings().get('Selected_Girl_Glasses'), 1)
        self.open('?scene=Level3&ads=fill_rate:0')
        self.page.wait_log('Loaded scene Level3', 30)
        self.assertEqual(self.settings().get('Selected_Girl_Glasses'), 1, 'still worn after a reload')


if __name__ == '__main__':
    unittest.main(verbosity=2)
