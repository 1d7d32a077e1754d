// Text in the page: the browser shapes and draws every script itself (no fonts are
// shipped), and the engine gets white glyphs with alpha, as from the desktop shaper.
var QuennelText = (function () {
  var canvas = null;
  var ctx = null;
  var segmenters = {};

  function context(lang) {
    if (!canvas) {
      canvas = document.createElement('canvas');
      canvas.width = canvas.height = 1;
      canvas.style.display = 'none';
      document.body.appendChild(canvas);  // a canvas in the page takes `lang` into account
      ctx = canvas.getContext('2d', { willReadFrequently: true });
    }
    canvas.lang = lang || 'en';
    return ctx;
  }

  function segmenter(lang) {
    var key = lang || 'en';
    if (!segmenters[key]) {
      try {
        segmenters[key] = new Intl.Segmenter(key, { granularity: 'word' });
      } catch (e) {
        segmenters[key] = new Intl.Segmenter('en', { granularity: 'word' });
      }
    }
    return segmenters[key];
  }

  // Scripts written without spaces, where a line may break between words or characters.
  var spaceless = /[\u0E00-\u0EFF\u1780-\u17FF\u1000-\u109F\u3040-\u30FF\u3400-\u9FFF\uF900-\uFAFF\uAC00-\uD7AF]/;
  var closing = /^[\s.,;:!?%)\]}\u3001\u3002\uFF0C\uFF01\uFF1F\u300D\u300F\u060C\u061F\u0964]/;
  var rtl = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;

  // Break opportunities: after spaces, and between words of spaceless scripts (the
  // segmenter finds Thai words with the browser's dictionary); never before punctuation.
  function pieces(text, lang) {
    var out = [];
    var cur = '';
    var segs = Array.from(segmenter(lang).segment(text));
    for (var i = 0; i < segs.length; i++) {
      var s = segs[i].segment;
      var prev = cur.length ? cur[cur.length - 1] : '';
      var breakHere = cur.length > 0 && !closing.test(s) &&
          (/\s/.test(prev) || (spaceless.test(prev) || spaceless.test(s[0])));
      if (breakHere) {
        out.push(cur);
        cur = '';
      }
      cur += s;
    }
    if (cur.length) out.push(cur);
    return out;
  }

  function wrapParagraph(c, para, wrap, lang) {
    if (wrap <= 0 || c.measureText(para).width <= wrap) return [para];
    var lines = [];
    var line = '';
    var parts = pieces(para, lang);
    for (var i = 0; i < parts.length; i++) {
      var next = line + parts[i];
      if (line.length && c.measureText(next.replace(/\s+$/, '')).width > wrap) {
        lines.push(line.replace(/\s+$/, ''));
        line = parts[i];
      } else {
        line = next;
      }
    }
    if (line.length) lines.push(line.replace(/\s+$/, ''));
    return lines;
  }

  function layout(text, px, wrap, spacing, align, lang) {
    var c = context(lang);
    c.font = px + 'px sans-serif';
    c.direction = rtl.test(text) ? 'rtl' : 'ltr';
    var m = c.measureText('Hg');
    var ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.9);
    var descent = Math.ceil(m.fontBoundingBoxDescent || px * 0.3);
    var lineHeight = Math.ceil((ascent + descent) * (spacing > 0 ? spacing : 1));
    var lines = [];
    var paragraphs = text.split('\n');
    for (var p = 0; p < paragraphs.length; p++) {
      var wrapped = wrapParagraph(c, paragraphs[p].replace(/\t/g, '    '), wrap, lang);
      for (var k = 0; k < wrapped.length; k++) lines.push(wrapped[k]);
    }
    var width = 0;
    var widths = [];
    for (var j = 0; j < lines.length; j++) {
      var w = Math.ceil(c.measureText(lines[j]).width);
      widths.push(w);
      if (w > width) width = w;
    }
    var height = lines.length ? ascent + descent + (lines.length - 1) * lineHeight : 0;
    return { lines: lines, widths: widths, width: width, height: height, ascent: ascent,
             lineHeight: lineHeight, align: align, font: c.font, direction: c.direction };
  }

  // Draws a laid-out block and returns its RGBA pixels (white with coverage in alpha).
  function draw(l) {
    if (l.width <= 0 || l.height <= 0) return null;
    var c = ctx;
    if (canvas.width < l.width || canvas.height < l.height) {
      canvas.width = Math.max(canvas.width, l.width);
      canvas.height = Math.max(canvas.height, l.height);
    }
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.clearRect(0, 0, l.width, l.height);
    c.font = l.font;
    c.direction = l.direction;
    c.textAlign = 'left';
    c.textBaseline = 'alphabetic';
    c.fillStyle = '#ffffff';
    for (var i = 0; i < l.lines.length; i++) {
      var x = 0;
      if (l.align === 1) x = Math.floor((l.width - l.widths[i]) / 2);
      else if (l.align === 2) x = l.width - l.widths[i];
      // With direction rtl, "left" still anchors the run's left edge in Chromium only
      // through textAlign 'left'; measuring keeps both directions placed alike.
      c.fillText(l.lines[i], x, l.ascent + i * l.lineHeight);
    }
    var data = c.getImageData(0, 0, l.width, l.height).data;
    for (var p = 0; p < data.length; p += 4) data[p] = data[p + 1] = data[p + 2] = 255;
    return data;
  }

  return { layout: layout, draw: draw, pieces: pieces };
})();
if (typeof Module !== 'undefined') Module.QuennelText = QuennelText;
