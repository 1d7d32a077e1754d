// The page around the game: loading (every file with one progress bar, the module
// compiled while it streams, the music after the first frame), canvas sizing (device
// pixels, portrait), pointer and key input, pausing (a hidden tab, a phone held
// sideways, another tab of the game), the page's texts in the player's language,
// offline play, and -- in a page opened with ?driver=1 only -- window.quennel, the
// headless driver's protocol for tests. QuennelBuild (file names, sizes, texts) is
// written before this script by pack.mjs.
(function () {
  var build = window.QuennelBuild;
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var loadingText = document.getElementById('loading-text');
  var withDriver = new URLSearchParams(location.search).get('driver') === '1';

  // [SECTION] The page's texts: the language the player chose in the game, else the
  // browser's first language the game has, else English.
  var localeNames = {
    en: 'English', fr: 'French', es: 'Spanish', it: 'Italian', de: 'German', ko: 'Korean', zh: 'Chinese',
    'zh-tw': 'ChineseTW', 'zh-hk': 'ChineseTW', 'zh-mo': 'ChineseTW', 'zh-hant': 'ChineseTW', ja: 'Japanese',
    ru: 'Russian', pt: 'Portuguese', pl: 'Polish', bn: 'Bengali', bs: 'Bosnian', ca: 'Catalan', cs: 'Czech',
    cy: 'Welsh', da: 'Danish', fi: 'Finnish', hi: 'Hindi', hr: 'Croatian', hu: 'Hungarian', id: 'Indonesian',
    nl: 'Dutch', sk: 'Slovak', sq: 'Albanian', sr: 'Serbian', sv: 'Swedish', sw: 'Swahili', ta: 'Tamil',
    th: 'Thai', tr: 'Turkish', vi: 'Vietnamese', ar: 'Arabic',
  };
  function pageLanguage() {
    try {
      var kept = JSON.parse(localStorage.getItem('quennel.store') || '{}').userlanguage;
      if (kept && build.texts[kept.v]) return kept.v;
    } catch (e) { /* no storage, or a damaged value: the game itself says so */ }
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
    for (var i = 0; i < list.length; i++) {
      var code = String(list[i]).toLowerCase();
      var name = localeNames[code] || localeNames[code.split('-').slice(0, 2).join('-')] || localeNames[code.split('-')[0]];
      if (name && build.texts[name]) return name;
    }
    return 'English';
  }
  var language = pageLanguage();
  function text(key) { return (build.texts[language] || build.texts.English)[key]; }
  document.documentElement.lang = (Object.keys(localeNames).filter(function (k) { return localeNames[k] === language; })[0]) || 'en';
  if (language === 'Arabic') document.documentElement.dir = 'rtl';
  loadingText.textContent = text('TxtLoading');
  document.getElementById('rotate-text').textContent = text('TxtRotatePortrait');
  document.getElementById('elsewhere-text').textContent = text('TxtOtherTab');

  // [SECTION] Shape. A phone held sideways gets a hint to turn it upright over a paused
  // game; a wide window with a mouse (a desktop browser) shows the game as a portrait
  // column in its middle.
  var sideways = false;
  function fitCanvas() {
    var wide = window.innerWidth > window.innerHeight;
    var touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    var wasSideways = sideways;
    sideways = wide && touch;
    document.getElementById('rotate').classList.toggle('hidden', !sideways);
    var column = wide && !touch;
    canvas.classList.toggle('column', column);
    canvas.style.width = column ? Math.round(window.innerHeight * 9 / 16) + 'px' : '';
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    var h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    if (wasSideways !== sideways) updatePause();
  }

  // The drawing context is made now, while the files download, with the attributes the
  // renderer asks for (engine/render/web_renderer.cpp): the module then gets this one
  // back at once instead of waiting for a new one in its start-up.
  try {
    canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false, premultipliedAlpha: true,
                                 preserveDrawingBuffer: true });
  } catch (e) { /* the renderer reports a missing WebGL itself */ }

  var ready = false;
  var firstFrameAt = null;
  var handedOver = false;

  // [SECTION] Pausing: the game runs no frames while the tab is hidden, the phone is
  // sideways or another tab has taken the game over.
  function updatePause() {
    if (ready) Module._qn_pause(document.hidden || sideways || handedOver ? 1 : 0);
  }
  document.addEventListener('visibilitychange', updatePause);
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);

  // [SECTION] One store across tabs. A tab that opens asks the others to hand the
  // store over: the one playing writes its last saves, answers, and from then on saves
  // nothing and shows "open in another tab" over its paused game; a tap there reloads
  // it with the newest progress and takes the store back. The new tab reads the store
  // only after the answer (or after a moment, when no tab answers).
  // The newest tab wins, so two tabs that open together (a restored session) do not
  // both hand over.
  var tabId = Math.random().toString(36).slice(2);
  var helloAt = performance.timeOrigin + performance.now();
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('quennel.store') : null;
  var storeReady = new Promise(function (resolve) {
    if (!channel) { resolve(); return; }
    setTimeout(resolve, 150);
    channel.onmessage = function (e) {
      var m = e.data || {};
      if (m.handedOver === tabId) resolve();
      var newer = m.at > helloAt || (m.at === helloAt && m.hello > tabId);
      if (m.hello && m.hello !== tabId && newer) handOver(m.hello);
    };
    channel.postMessage({ hello: tabId, at: helloAt });
  });
  function handOver(to) {
    if (!handedOver) {
      handedOver = true;
      if (ready) Module._qn_hand_over_store();
      document.getElementById('elsewhere').classList.remove('hidden');
      updatePause();
    }
    channel.postMessage({ handedOver: to });
  }
  document.getElementById('elsewhere').addEventListener('click', function () { location.reload(); });
  document.getElementById('elsewhere').addEventListener('touchend', function () { location.reload(); });

  // [SECTION] Input. Canvas pixels with the origin at the bottom-left, as the engine
  // takes touches.
  function toEngine(e) {
    var r = canvas.getBoundingClientRect();
    var sx = canvas.width / r.width, sy = canvas.height / r.height;
    return [(e.clientX - r.left) * sx, canvas.height - (e.clientY - r.top) * sy];
  }
  function pointer(kind) {
    return function (e) {
      e.preventDefault();
      if (!ready) return;
      if (kind === 0 && canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
      var p = toEngine(e);
      // Touch ids start at 0 on a phone; the mouse is touch 0 too.
      var id = e.pointerType === 'mouse' ? 0 : (e.isPrimary ? 0 : (e.pointerId % 16) + 1);
      Module._qn_pointer(kind, id, p[0], p[1]);
    };
  }
  canvas.addEventListener('pointerdown', pointer(0));
  canvas.addEventListener('pointermove', function (e) { if (e.buttons || e.pointerType !== 'mouse') pointer(1)(e); });
  canvas.addEventListener('pointerup', pointer(2));
  canvas.addEventListener('pointercancel', pointer(2));
  // No page scrolling, zooming, selection or context menu on the game.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'contextmenu', 'dblclick'].forEach(function (t) {
    document.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false });
  });

  var keys = { Escape: 'escape', Backspace: 'back', ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up',
               ArrowDown: 'down', ' ': 'space' };
  function key(down) {
    return function (e) {
      var name = keys[e.key];
      if (!name || !ready) return;
      e.preventDefault();
      if (down && e.repeat) return;
      Module.ccall('qn_key', null, ['number', 'string'], [down ? 1 : 0, name]);
    };
  }
  window.addEventListener('keydown', key(true));
  window.addEventListener('keyup', key(false));

  // [SECTION] Offline play (service_worker.js), registered once the first frame is up so
  // that its small files do not compete with the module's on a slow line. Browsers allow
  // service workers on secure pages and on this machine's own addresses only.
  var cacheName = 'quennel-files';
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('service_worker.js').catch(function (e) {
      console.info('offline play is not available: ' + e);
    });
  }

  // [SECTION] Loading. Each file is fetched once, counted into one progress bar, and
  // -- on a first visit, before the service worker is in charge -- kept in the cache
  // the worker answers from, so it is never downloaded twice.
  var total = 0, done = 0;
  Object.keys(build.sizes).forEach(function (f) { total += build.sizes[f]; });
  function progress(n) {
    done += n;
    fill.style.width = Math.min(100, 100 * done / Math.max(1, total)) + '%';
  }
  function fetchCounted(name, counted) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      if (window.caches && !navigator.serviceWorker?.controller) {
        var copy = response.clone();
        caches.open(cacheName).then(function (c) { return c.put(name, copy); }).catch(function () {});
      }
      if (!counted || !response.body || typeof TransformStream !== 'function') return response;
      var counter = new TransformStream({ transform: function (chunk, c) { progress(chunk.byteLength); c.enqueue(chunk); } });
      return new Response(response.body.pipeThrough(counter), { headers: response.headers });
    });
  }
  var files = build.files;
  var wasmModule = fetchCounted(files.wasm, true).then(function (r) {
    if (WebAssembly.compileStreaming && /wasm/.test(r.headers.get('Content-Type') || '')) {
      return WebAssembly.compileStreaming(r);
    }
    return r.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
  }).then(function (m) { performance.mark('quennel-compiled'); return m; });
  var data = fetchCounted(files.data, true).then(function (r) { return r.arrayBuffer(); });
  var script = fetchCounted(files.js, true).then(function (r) { return r.text(); });

  function routeLine(t) {
    var m = /^\[(info|warning|error)\] /.exec(t);
    if (!m || m[1] === 'info') console.info(t);
    else if (m[1] === 'warning') console.warn(t);
    else console.error(t);
  }

  var Module = {
    canvas: canvas,
    quennelDriver: withDriver,
    deferredAudio: build.music,
    print: function (t) { console.info(t); },
    printErr: routeLine,
    instantiateWasm: function (imports, receive) {
      wasmModule.then(function (m) {
        return WebAssembly.instantiate(m, imports).then(function (instance) { receive(instance, m); });
      }).catch(function (e) { console.error('the game could not start: ' + e); });
      return {};
    },
    getPreloadedPackage: function () { return Module.preloadedData; },
    onRuntimeInitialized: function () { performance.mark('quennel-runtime'); },
    onReady: function () {
      performance.mark('quennel-ready');
      ready = true;
      if (handedOver) Module._qn_hand_over_store();
      updatePause();
      if (withDriver) {
        window.quennel = {
          command: function (line) { return Module.ccall('qn_command', 'string', ['string'], [String(line)]); },
          firstFrameAt: function () { return firstFrameAt; },
          audioState: function () { return Module.QuennelAudio ? Module.QuennelAudio.state() : 'none'; },
          decodedClips: function () { return Module.QuennelAudio ? Module.QuennelAudio.decoded() : 0; },
        };
      }
    },
    // The first frame shows under a "tap to start" screen: browsers start sound only
    // inside the handler of a tap, and that tap is the player's own, not a shot on the
    // board. The music is fetched from here on.
    onFirstFrame: function () {
      firstFrameAt = performance.now();
      performance.mark('quennel-first-frame');
      fill.style.width = '100%';
      loadingText.textContent = text('TxtTapToStart');
      loading.classList.add('ready');
      var start = function (e) {
        e.preventDefault();
        loading.classList.add('hidden');
        if (Module.QuennelAudio) Module.QuennelAudio.unlock();
      };
      ['touchend', 'click', 'pointerup'].forEach(function (t) { loading.addEventListener(t, start); });
      registerWorker();
      if (Module.QuennelAudio) {
        Module.QuennelAudio.loadDeferred(function (name) {
          return fetchCounted(name, false).then(function (r) { return r.arrayBuffer(); });
        });
      }
    },
  };

  // The module runs in its own scope: nothing of it (its memory, its file system, the
  // driver) is reachable from other scripts of the page.
  Promise.all([script, data, storeReady]).then(function (r) {
    performance.mark('quennel-files');
    Module.preloadedData = r[1];
    new Function('Module', r[0])(Module);
  }).catch(function (e) {
    loadingText.textContent = String(e);
    console.error('the game could not load: ' + e);
  });
})();
