// Sound in the page through Web Audio. Browsers start audio only after a user gesture,
// so the context is created at once but resumed by the first tap or key. Clips are read
// from the module's file system and decoded in the background; a voice asked for before
// its clip is decoded starts when it is.
var QuennelAudio = (function () {
  var ctx = null;
  var buffers = {};   // clip id -> AudioBuffer, or a Promise while decoding
  var voices = {};    // voice id -> {clip, source, gain, panner, loop, offset, startedAt, paused, ended}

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
    if (c && c.state === 'suspended') c.resume();
  }
  window.addEventListener('pointerdown', unlock, true);
  window.addEventListener('keydown', unlock, true);

  function load(clipId, bytes) {
    var c = context();
    if (!c) return false;
    var copy = bytes.slice().buffer;
    buffers[clipId] = c.decodeAudioData(copy).then(function (b) {
      buffers[clipId] = b;
      for (var id in voices) if (voices[id].clip === clipId && voices[id].waiting) start(id, 0);
      return b;
    }, function () {
      console.warn('audio: the page cannot decode clip ' + clipId);
      delete buffers[clipId];
    });
    return true;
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

  return { load: load, play: play, stop: stop, pause: pause, resume: resume, volume: volume, ended: ended,
           unlock: unlock, state: function () { return ctx ? ctx.state : 'none'; } };
})();
if (typeof Module !== 'undefined') Module.QuennelAudio = QuennelAudio;
