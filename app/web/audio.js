// Sound in the page through Web Audio. Browsers start audio only inside a handler of a
// user activation, and for touch that is the end of the touch (touchend, pointerup,
// click), not its start: the context is created at once and resumed by every one of
// them until it runs. Clips are read from the module's file system and decoded in the
// background; a voice asked for before its clip is decoded starts when it is. Clips the
// page ships apart (Module.deferredAudio: path suffix -> {file, seconds, channels, rate},
// the music and the greetings) are fetched by loadDeferred() once the game shows its
// first frame, so the game starts with its effects and the music joins when it has
// arrived.
var QuennelAudio = (function () {
  var ctx = null;
  var buffers = {};   // clip id -> AudioBuffer, or a Promise while decoding
  var voices = {};    // voice id -> {clip, source, gain, panner, loop, offset, startedAt, paused, ended}
  var deferred = [];  // {clip, file} waiting for loadDeferred

  function context() {
    if (!ctx) {
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return null;
      ctx = new AC();
    }
    return ctx;
  }

  function unlock() {
    var c = context();
    if (c && c.state !== 'running' && c.state !== 'closed') c.resume().catch(function () {});
  }
  ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function (t) {
    window.addEventListener(t, unlock, true);
  });

  function decode(clipId, arrayBuffer) {
    buffers[clipId] = context().decodeAudioData(arrayBuffer).then(function (b) {
      buffers[clipId] = b;
      for (var id in voices) if (voices[id].clip === clipId && voices[id].waiting && !voices[id].paused) start(id, 0);
      return b;
    }, function () {
      console.warn('audio: the page cannot decode clip ' + clipId);
      delete buffers[clipId];
    });
  }

  function load(clipId, bytes) {
    if (!context()) return false;
    decode(clipId, bytes.slice().buffer);
    return true;
  }

  // A clip the page ships apart: its shape now, its sound after the first frame; null
  // for a clip of the module's file system.
  function loadLater(clipId, path) {
    var files = (typeof Module !== 'undefined' && Module.deferredAudio) || {};
    for (var suffix in files) {
      if (path.slice(-suffix.length) !== suffix) continue;
      if (context()) {
        buffers[clipId] = new Promise(function () {});  // voices wait until loadDeferred decodes it
        deferred.push({ clip: clipId, file: files[suffix].file });
      }
      return files[suffix];
    }
    return null;
  }

  // Fetches the clips shipped apart, one after the other so that they do not compete
  // with each other for a slow line; `fetchFile(name)` resolves to an ArrayBuffer.
  function loadDeferred(fetchFile) {
    var queue = deferred;
    deferred = [];
    return queue.reduce(function (chain, d) {
      return chain.then(function () { return fetchFile(d.file); }).then(function (ab) { decode(d.clip, ab); },
        function (e) { console.warn('audio: ' + d.file + ' could not be fetched: ' + e); });
    }, Promise.resolve());
  }

  function start(id, offset) {
    var v = voices[id];
    var b = buffers[v.clip];
    if (!b || typeof b.then === 'function') { v.waiting = true; return; }
    v.waiting = false;
    var c = context();
    var src = c.createBufferSource();
    src.buffer = b;
    src.loop = v.loop;
    src.connect(v.gain);
    src.onended = function () { if (voices[id] && voices[id].source === src && !v.paused) v.ended = true; };
    v.source = src;
    v.startedAt = c.currentTime - offset;
    src.start(0, offset % b.duration);
  }

  function play(clipId, id, volume, loop, pan) {
    var c = context();
    if (!c) return false;
    var gain = c.createGain();
    gain.gain.value = volume;
    var out = gain;
    if (c.createStereoPanner && pan !== 0) {
      var p = c.createStereoPanner();
      p.pan.value = pan;
      gain.connect(p);
      out = p;
    }
    out.connect(c.destination);
    voices[id] = { clip: clipId, gain: gain, loop: loop, paused: false, ended: false, waiting: false, offset: 0 };
    start(id, 0);
    return true;
  }

  function stop(id) {
    var v = voices[id];
    if (!v) return;
    if (v.source) { try { v.source.stop(); } catch (e) {} v.source.disconnect(); }
    v.gain.disconnect();
    delete voices[id];
  }

  function pause(id) {
    var v = voices[id];
    if (!v || v.paused) return;
    v.paused = true;
    if (v.source) {
      v.offset = context().currentTime - v.startedAt;
      var s = v.source;
      v.source = null;
      try { s.stop(); } catch (e) {}
      s.disconnect();
    }
  }

  function resume(id) {
    var v = voices[id];
    if (!v || !v.paused) return;
    v.paused = false;
    start(id, v.offset);
  }

  function volume(id, value) {
    var v = voices[id];
    if (v) v.gain.gain.value = value;
  }

  // Before the first tap the context stands still: a one-shot that cannot be heard is
  // over at once, so voices do not pile up waiting for it.
  function ended(id) {
    var v = voices[id];
    if (!v || v.ended) return true;
    return !v.loop && !v.paused && (!ctx || ctx.state !== 'running');
  }

  return { load: load, loadLater: loadLater, loadDeferred: loadDeferred, play: play, stop: stop, pause: pause, resume: resume,
           volume: volume, ended: ended, unlock: unlock,
           state: function () { return ctx ? ctx.state : 'none'; },
           decoded: function () { var n = 0; for (var k in buffers) if (buffers[k] && !buffers[k].then) n++; return n; } };
})();
if (typeof Module !== 'undefined') Module.QuennelAudio = QuennelAudio;
