// Paints the game's frame pictures with WebGL: one shader for every triangle
// (vertex colour times a picture, a white pixel for plain colour), the
// bars beside the drawing area in black, each draw call clipped by the scissor box. Sprites
// come from their SVG text or image file through the browser's own image
// decoding; texts are set with the 2D canvas in the packaged fonts, in white,
// so that the vertex colour tints them, in the lines the program broke them
// into. The faces for Japanese and Chinese are fetched only once the texts
// are in that language (setLanguage); every text is set again when they come.
//
// The context can be lost (a GPU reset, memory pressure) and given back. While
// it is lost nothing is drawn or read; every sprite and text keeps what it is
// made from, so that when the context comes back the shader, the buffer and
// every picture are made again and the next frame looks as before.
'use strict';
function PalomerraPainter(canvas, readFile) {
  let gl = null, program = null, buffer = null, white = null;
  let ready = false;           // the objects above belong to the current context
  const sprites = new Map();   // id -> { name, svg, imagePath, width, height, texture, attempt, broken }
  const texts = new Map();     // key -> { id, words, bold, pixelSize, align, texture, w, h, used }
  const textById = new Map();
  let nextText = 1, frame = 0;
  const textCanvas = document.createElement('canvas');
  const textContext = textCanvas.getContext('2d');

  // The context can be lost before its event arrives: isContextLost() says so at once.
  function usable() { return ready && !gl.isContextLost(); }

  function compile(type, source) {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    return s;
  }
  function makeTexture(source) {
    const t = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    if (source) gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
    else gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
    return t;
  }
  // The shader, the vertex buffer and the white pixel, in the current context.
  function makeObjects() {
    program = gl.createProgram();
    gl.attachShader(program, compile(gl.VERTEX_SHADER,
      'attribute vec2 p; attribute vec4 c; attribute vec2 t; uniform vec2 size; varying vec4 vc; varying vec2 vt;' +
      'void main() { vc = c; vt = t; gl_Position = vec4(p.x / size.x * 2.0 - 1.0, 1.0 - p.y / size.y * 2.0, 0.0, 1.0); }'));
    gl.attachShader(program, compile(gl.FRAGMENT_SHADER,
      'precision mediump float; varying vec4 vc; varying vec2 vt; uniform sampler2D pic;' +
      'void main() { gl_FragColor = texture2D(pic, vt) * vc; }'));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return false;
    buffer = gl.createBuffer();
    white = makeTexture(null);
    return true;
  }

  function contextLost(event) {
    event.preventDefault();   // without it the browser never gives the context back
    ready = false;
    program = buffer = white = null;
    sprites.forEach(function (e) { e.texture = null; });
    texts.forEach(function (e) { e.texture = null; });
    console.warn('the WebGL context was lost; nothing is drawn until the browser gives it back');
  }
  function contextRestored() {
    if (!makeObjects()) { console.warn('the WebGL context came back but cannot draw; nothing is drawn'); return; }
    ready = true;
    sprites.forEach(function (e, id) { if (!e.broken) decode(id, e); });
    texts.forEach(function (e) { e.texture = makeTexture(setText(e)); });
    console.info('the WebGL context is back; its pictures are made again');
  }

  // Opened once (the page opens it early); later calls say whether it could draw.
  this.open = function () {
    if (gl) return ready;
    gl = PalomerraPainter.context();
    if (!gl) return false;
    canvas.addEventListener('webglcontextlost', contextLost);
    canvas.addEventListener('webglcontextrestored', contextRestored);
    ready = makeObjects();
    return ready;
  };

  // Decodes a sprite's picture into its texture; a later decode of the same
  // sprite (after the context came back) supersedes one still under way.
  function decode(id, entry) {
    let url;
    if (entry.svg) url = URL.createObjectURL(new Blob([entry.svg], { type: 'image/svg+xml' }));
    else {
      const bytes = readFile('/assets/' + entry.imagePath);
      if (!bytes) { console.warn('cannot read the picture ' + entry.imagePath); entry.broken = true; return; }
      url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    }
    const attempt = ++entry.attempt;
    const image = new Image();
    image.onload = function () {
      URL.revokeObjectURL(url);
      // A picture that arrives while the context is lost is decoded again once it is back.
      if (sprites.get(id) !== entry || entry.attempt !== attempt || !usable()) return;
      // Drawn at the sprite's own size, as the desktop rasterises it.
      const c = document.createElement('canvas');
      c.width = Math.max(1, entry.width); c.height = Math.max(1, entry.height);
      c.getContext('2d').drawImage(image, 0, 0, c.width, c.height);
      entry.texture = makeTexture(c);
    };
    image.onerror = function () {
      URL.revokeObjectURL(url);
      if (sprites.get(id) !== entry || entry.attempt !== attempt) return;
      entry.broken = true;
      console.warn("sprite '" + entry.name + "' has no picture the browser can draw; it is not drawn");
    };
    image.src = url;
  }
  // A sprite's picture never arrives within the frame that adds it, so its
  // decoding starts once that frame is painted and shown (a task after it),
  // rather than holding the frame up.
  let toDecode = [];
  function decodeAdded() {
    const now = toDecode;
    toDecode = [];
    for (const id of now) { const e = sprites.get(id); if (e && !e.texture && !e.broken && e.attempt === 0) decode(id, e); }
  }
  this.addSprite = function (id, name, svg, imagePath, width, height) {
    const entry = { name: name, svg: svg, imagePath: imagePath, width: width, height: height, texture: null, attempt: 0, broken: false };
    sprites.set(id, entry);
    toDecode.push(id);
  };
  this.dropSprite = function (id) {
    const e = sprites.get(id);
    if (e && e.texture && usable()) gl.deleteTexture(e.texture);
    sprites.delete(id);
  };
  // Sprites whose pictures are still to be made (being decoded, or waiting for a lost context).
  this.pendingSprites = function () {
    let n = 0;
    sprites.forEach(function (e) { if (!e.texture && !e.broken) n++; });
    return n;
  };

  // The faces for what DejaVu lacks, by language: fetched when the texts are
  // first in it, then listed first while they are.
  const later = { ja: { family: 'Palomerra CJK ja', file: 'NotoSansCJK-ja' },
                  zh: { family: 'Palomerra CJK zh', file: 'NotoSansCJK-zh_CN' } };
  let language = '', fontChanges = 0;
  function fontOf(bold, pixelSize) {
    const first = later[language.slice(0, 2)];
    const families = ['"Palomerra Sans"'];
    if (first && first.loaded) families.push('"' + first.family + '"');
    for (const k in later) if (later[k] !== first && later[k].loaded) families.push('"' + later[k].family + '"');
    return (bold ? 'bold ' : '') + pixelSize + 'px ' + families.join(', ') + ', "DejaVu Sans", sans-serif';
  }
  function fetchLater(k) {
    const f = later[k];
    f.loading = true;
    Promise.all([['Regular', 'normal'], ['Bold', 'bold']].map(function (w) {
      return fetch(window.palomerraFile('fonts/later/' + f.file + '-' + w[0] + '.woff2')).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (bytes) {
        const face = new FontFace(f.family, bytes, { weight: w[1] });
        document.fonts.add(face);
        return face.load();
      });
    })).then(function () {
      f.loaded = true;
      fontChanges++;
      texts.forEach(function (e) { if (usable()) { if (e.texture) gl.deleteTexture(e.texture); e.texture = makeTexture(setText(e)); } });
    }).catch(function (e) {
      console.warn('the font ' + f.file + ' did not load (' + e + '); its characters use the browser\'s');
    });
  }
  // The texts' language ("ja", "zh_CN", ...), from the program.
  this.setLanguage = function (code) {
    language = code;
    const k = code.slice(0, 2);
    if (later[k] && !later[k].loading) fetchLater(k);
  };
  // How many times the fonts changed: the program breaks its lines again after a change.
  this.fontChanges = function () { return fontChanges; };
  this.textWidth = function (words, bold, pixelSize) {
    textContext.font = fontOf(bold, pixelSize);
    return textContext.measureText(words).width;
  };

  // Sets a text onto the text canvas, which it returns; the text's size into e.w, e.h.
  function setText(e) {
    const font = fontOf(e.bold, e.pixelSize);
    textContext.font = font;
    const lines = e.words.split('\n');
    const lineHeight = Math.ceil(e.pixelSize * 1.17);
    let w = 1;
    for (const l of lines) w = Math.max(w, Math.ceil(textContext.measureText(l).width));
    const h = Math.max(1, lineHeight * lines.length);
    textCanvas.width = w; textCanvas.height = h;
    textContext.font = font;
    textContext.fillStyle = '#fff';
    textContext.textBaseline = 'top';
    textContext.textAlign = e.align === 0 ? 'left' : e.align === 1 ? 'center' : 'right';
    const x = e.align === 0 ? 0 : e.align === 1 ? w / 2 : w;
    lines.forEach(function (l, i) { textContext.fillText(l, x, i * lineHeight + e.pixelSize * 0.08); });
    e.w = w; e.h = h;
    return textCanvas;
  }
  // A text (its lines joined by line breaks) as a picture; its id, and its size into heap[at], heap[at + 1].
  // While the context is lost the text gets its id and size, its picture later.
  this.text = function (words, bold, pixelSize, align, heap, at) {
    if (pixelSize <= 0 || !gl) return 0;
    const key = words + '\u0001' + bold + '\u0001' + pixelSize + '\u0001' + align;
    let e = texts.get(key);
    if (!e) {
      e = { id: nextText++, words: words, bold: bold, pixelSize: pixelSize, align: align,
            texture: null, w: 1, h: 1, used: frame };
      const picture = setText(e);
      if (usable()) e.texture = makeTexture(picture);
      texts.set(key, e);
      textById.set(e.id, e);
    }
    e.used = frame;
    heap[at] = e.w; heap[at + 1] = e.h;
    return e.id;
  };

  this.paint = function (background, vertices, calls, area) {
    if (!usable()) return;
    if (frame === 0) window.palomerraFirstFrame = performance.now();  // start-up measurements
    frame++;
    const w = canvas.width, h = canvas.height;
    gl.viewport(0, 0, w, h);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.enable(gl.SCISSOR_TEST);
    gl.scissor(area[0], h - area[1] - area[3], area[2], area[3]);
    gl.clearColor(background[0], background[1], background[2], 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.bufferData(gl.ARRAY_BUFFER, vertices, gl.STREAM_DRAW);
    const stride = 32;
    const attrs = [['p', 2, 0], ['c', 4, 8], ['t', 2, 24]];
    for (const a of attrs) {
      const loc = gl.getAttribLocation(program, a[0]);
      gl.enableVertexAttribArray(loc);
      gl.vertexAttribPointer(loc, a[1], gl.FLOAT, false, stride, a[2]);
    }
    gl.uniform2f(gl.getUniformLocation(program, 'size'), w, h);
    gl.enable(gl.BLEND);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    for (let i = 0; i + 6 < calls.length; i += 7) {
      const id = calls[i];
      let texture = white;
      if (id > 0) { const s = sprites.get(id); texture = s && s.texture; }
      else if (id < 0) { const t = textById.get(-id); texture = t && t.texture; }
      if (!texture || calls[i + 5] <= 0 || calls[i + 6] <= 0) continue;
      gl.scissor(calls[i + 3], h - calls[i + 4] - calls[i + 6], calls[i + 5], calls[i + 6]);
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.drawArrays(gl.TRIANGLES, calls[i + 1], calls[i + 2]);
    }
    gl.disable(gl.BLEND);
    if (toDecode.length) setTimeout(decodeAdded, 0);
    // Texts not drawn for a while are dropped.
    if (frame % 60 === 0)
      texts.forEach(function (e, key) {
        if (frame - e.used > 120) { if (e.texture) gl.deleteTexture(e.texture); texts.delete(key); textById.delete(e.id); }
      });
  };

  // The pixels of `w` x `h` at (x, y) (y down), top row first, into `out`;
  // false while the context is lost.
  this.read = function (x, y, w, h, out) {
    if (!usable()) return false;
    const rows = new Uint8Array(w * h * 4);
    gl.readPixels(x, canvas.height - y - h, w, h, gl.RGBA, gl.UNSIGNED_BYTE, rows);
    const stride = w * 4;
    for (let r = 0; r < h; r++) out.set(rows.subarray((h - 1 - r) * stride, (h - r) * stride), r * stride);
    return true;
  };
}

// The game canvas's WebGL context, made once, by index.html while the page's
// scripts came: the page's check for WebGL and the painter share it, as a
// second context costs a software renderer a large share of the start-up.
// Null where there is no WebGL.
PalomerraPainter.context = function () {
  return (window.palomerraEarly && window.palomerraEarly.context) || null;
};
