// The page around the game: canvas sizing (device pixels, portrait on a phone), pointer
// and key input, pausing when the tab is hidden, the loading screen, offline play, and
// window.quennel.command(LINE), the headless driver's protocol for tests.
(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var loadingText = document.getElementById('loading-text');

  function fitCanvas() {
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    var h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);

  var ready = false;
  var firstFrameAt = null;

  // Canvas pixels with the origin at the bottom-left, as the engine takes touches.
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

  // The page keeps working offline once it has loaded (service_worker.js). Browsers allow
  // service workers on secure pages and on this machine's own addresses only.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service_worker.js').catch(function (e) {
        console.warn('offline play is not available: ' + e);
      });
    });
  }

  document.addEventListener('visibilitychange', function () {
    if (ready) Module._qn_visibility(document.hidden ? 1 : 0);
  });

  window.Module = {
    canvas: canvas,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    onReady: function () {
      ready = true;
      window.quennel = {
        command: function (line) { return Module.ccall('qn_command', 'string', ['string'], [String(line)]); },
        firstFrameAt: function () { return firstFrameAt; },
      };
    },
    // The first frame shows under a "tap to start" screen: browsers start sound only
    // after a tap, and that tap is the player's own, not a shot on the board.
    onFirstFrame: function () {
      firstFrameAt = performance.now();
      fill.style.width = '100%';
      loadingText.textContent = 'Tap to start';
      loading.classList.add('ready');
      var start = function (e) {
        e.preventDefault();
        loading.classList.add('hidden');
        if (Module.QuennelAudio) Module.QuennelAudio.unlock();
        loading.removeEventListener('pointerdown', start);
      };
      loading.addEventListener('pointerdown', start);
    },
  };
})();
