// Paints the game's frame pictures with WebGL: one shader for every triangle
// (vertex colour times a picture, a white pixel for plain colour), the
// letterbox bars in black, each draw call clipped by the scissor box. Sprites
// come from their SVG text or image file through the browser's own image
// decoding; texts are set with the 2D canvas in the packaged font, in white,
// so that the vertex colour tints them.
'use strict';
function PalomerraPainter(canvas, readFile) {
  let gl = null, program = null, buffer = null, white = null;
  const sprites = new Map();   // id -> { texture } once loaded
  const texts = new Map();     // key -> { id, texture, w, h, used }
  const textById = new Map();
  let nextText = 1, frame = 0;
  const textCanvas = document.createElement('canvas');
  const textContext = textCanvas.getContext('2d');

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

  this.open = function () {
    gl = canvas.getContext('webgl', { alpha: false, antialias: false, preserveDrawingBuffer: true });
    if (!gl) return false;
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
  };

  this.addSprite = function (id, name, svg, imagePath, width, height) {
    const image = new Image();
    let url;
    if (svg) url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    else {
      const bytes = readFile('/assets/' + imagePath);
      if (!bytes) { console.warn("cannot read the picture " + imagePath); return; }
      url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    }
    sprites.set(id, { texture: null });
    image.onload = function () {
      URL.revokeObjectURL(url);
      const entry = sprites.get(id);
      if (!entry || !gl) return;
      // Drawn at the sprite's own size, as the desktop rasterises it.
      const c = document.createElement('canvas');
      c.width = Math.max(1, width); c.height = Math.max(1, height);
      c.getContext('2d').drawImage(image, 0, 0, c.width, c.height);
      entry.texture = makeTexture(c);
    };
    image.onerror = function () {
      URL.revokeObjectURL(url);
      console.warn("sprite '" + name + "' has no picture the browser can draw; it is not drawn");
    };
    image.src = url;
  };
  this.dropSprite = function (id) {
    const e = sprites.get(id);
    if (e && e.texture && gl) gl.deleteTexture(e.texture);
    sprites.delete(id);
  };
  // Sprites whose pictures are still being decoded.
  this.pendingSprites = function () {
    let n = 0;
    sprites.forEach(function (e) { if (!e.texture) n++; });
    return n;
  };

  function wrap(words, width) {
    const lines = [];
    for (const paragraph of words.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const next = line ? line + ' ' + word : word;
        if (line && width > 0 && textContext.measureText(next).width > width) { lines.push(line); line = word; }
        else line = next;
      }
      lines.push(line);
    }
    return lines;
  }
  // A text as a picture; its id, and its size into heap[at], heap[at + 1].
  this.text = function (words, bold, pixelSize, wrapWidth, align, heap, at) {
    if (pixelSize <= 0 || !gl) return 0;
    const key = words + '\u0001' + bold + '\u0001' + pixelSize + '\u0001' + wrapWidth + '\u0001' + align;
    let e = texts.get(key);
    if (!e) {
      const font = (bold ? 'bold ' : '') + pixelSize + 'px "Palomerra Sans", "DejaVu Sans", sans-serif';
      textContext.font = font;
      const lines = wrap(words, wrapWidth);
      const lineHeight = Math.ceil(pixelSize * 1.17);
      let w = 1;
      for (const l of lines) w = Math.max(w, Math.ceil(textContext.measureText(l).width));
      const h = Math.max(1, lineHeight * lines.length);
      textCanvas.width = w; textCanvas.height = h;
      textContext.font = font;
      textContext.fillStyle = '#fff';
      textContext.textBaseline = 'top';
      textContext.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
      const x = align === 0 ? 0 : align === 1 ? w / 2 : w;
      lines.forEach(function (l, i) { textContext.fillText(l, x, i * lineHeight + pixelSize * 0.08); });
      e = { id: nextText++, texture: makeTexture(textCanvas), w: w, h: h, used: frame };
      texts.set(key, e);
      textById.set(e.id, e);
    }
    e.used = frame;
    heap[at] = e.w; heap[at + 1] = e.h;
    return e.id;
  };

  this.paint = function (background, vertices, calls, area) {
    if (!gl) return;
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
    // Texts not drawn for a while are dropped.
    if (frame % 60 === 0)
      texts.forEach(function (e, key) {
        if (frame - e.used > 120) { gl.deleteTexture(e.texture); texts.delete(key); textById.delete(e.id); }
      });
  };

  // The pixels of `w` x `h` at (x, y) (y down), top row first, into `out`.
  this.read = function (x, y, w, h, out) {
    if (!gl) return false;
    const rows = new Uint8Array(w * h * 4);
    gl.readPixels(x, canvas.height - y - h, w, h, gl.RGBA, gl.UNSIGNED_BYTE, rows);
    const stride = w * 4;
    for (let r = 0; r < h; r++) out.set(rows.subarray((h - 1 - r) * stride, (h - r) * stride), r * stride);
    return true;
  };
}
