// Runs inside limber.js before the game: the command line from the page's address, the data
// folder in IndexedDB, write-backs after flushes, new tabs for web addresses, and crash records.
(function () {
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var args = ['--data-dir', '/data', '--assets', '/assets'];
  var adsConfig = null;
  query.forEach(function (value, key) {
    if (key === 'ads') {
      // ?ads=fill_rate:0,load_latency:0.5 -> the simulated ad network's settings file
      adsConfig = adsConfig || {};
      value.split(',').forEach(function (pair) {
        var at = pair.indexOf(':');
        if (at <= 0) return;
        var k = pair.slice(0, at), v = pair.slice(at + 1);
        adsConfig[k] = v === 'true' ? true : v === 'false' ? false : (v !== '' && !isNaN(Number(v)) ? Number(v) : v);
      });
      return;
    }
    if (!/^[a-z][a-z-]*$/.test(key) || key === 'data-dir' || key === 'assets' || key === 'headless') return;
    args.push('--' + key);
    if (value !== '' && value !== '1') args.push(value);
  });
  if (!query.has('portrait') && typeof innerHeight !== 'undefined' && innerHeight > innerWidth) args.push('--portrait');
  if (adsConfig) args.push('--ads-config', '/tmp/ads.json');
  Module.arguments = args;

  Module.limberStores = 0;      // write-backs finished
  var storing = false, again = false;
  Module.limberStore = function () {
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.warn('limber: the data folder was not stored: ' + err);
      else Module.limberStores++;
      if (again) { again = false; Module.limberStore(); }
    });
  };

  Module.limberTabsOpened = 0;
  Module.limberOpen = function (url) {
    var tab = window.open(url, '_blank');
    if (!tab) return false;
    tab.opener = null;
    Module.limberTabsOpened++;
    return true;
  };

  Module.limberScene = '';
  Module.limberCrashFile = '';
  var crashed = false;
  function recordCrash(first, detail) {
    if (crashed || !Module.limberCrashFile) return;
    crashed = true;
    var lines = [first.replace(/[\r\n]+/g, ' '), 'time ' + Math.floor(Date.now() / 1000), 'scene ' + Module.limberScene];
    String(detail || '').split('\n').slice(0, 64).forEach(function (f) { if (f.trim()) lines.push('frame ' + f.trim()); });
    try {
      FS.writeFile(Module.limberCrashFile, lines.join('\n') + '\n', { flags: 'a' });
      Module.limberStore();
    } catch (e) {
      console.warn('limber: the crash was not recorded: ' + e);
    }
  }
  Module.onAbort = function (what) { recordCrash('signal SIGABRT', String(what) + '\n' + (new Error().stack || '')); };
  if (typeof window !== 'undefined') {
    window.addEventListener('error', function (e) {
      var err = e.error;
      recordCrash('exception ' + (err && err.name ? err.name + ': ' + err.message : e.message), err && err.stack);
    });
    window.addEventListener('unhandledrejection', function (e) {
      var err = e.reason;
      recordCrash('exception ' + (err && err.name ? err.name + ': ' + err.message : String(err)), err && err.stack);
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (adsConfig) FS.writeFile('/tmp/ads.json', JSON.stringify(adsConfig));
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('limber-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('limber: the stored data folder could not be read: ' + err);
      removeRunDependency('limber-data');
    });
  });
})();
