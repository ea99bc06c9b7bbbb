// The loading bar. Everything the game needs before its first frame (the
// program and the fonts) is fetched through `fetch` here, each byte counted
// as it arrives, against the sizes the build lists in download.json; the bar
// stays short of full until the page reports the first frame drawn, then
// fills and goes. Sizes are of the files as built, and so are the bytes
// counted (a compressed response is counted as it is decoded). `warn` takes
// the page's warnings.
'use strict';
function PalomerraLoading(box, warn) {
  const bar = box.firstElementChild;
  const kBeforeFirstFrame = 0.95;   // the share of the bar the bytes fill
  let total = 0, received = 0, drawn = false;

  function show() {
    if (drawn) return;
    const share = total > 0 ? Math.min(1, received / total) * kBeforeFirstFrame : 0;
    bar.style.width = (100 * share).toFixed(2) + '%';
  }
  function add(bytes) { received += bytes; show(); }

  const sizes = fetch(window.palomerraFile('download.json'))
    .then(function (r) { if (!r.ok) throw new Error('status ' + r.status); return r.json(); })
    .then(function (list) {
      for (const name in list) total += Number(list[name]) || 0;
      show();
      return list;
    }, function (e) { warn('the download list did not load (' + e + '); the loading bar stays empty'); return {}; });

  // A response whose body is counted as it comes and read at once, whether or
  // not anyone has asked for it yet (the program is compiled from it later).
  this.fetch = function (url, type) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': status ' + response.status);
      const reader = response.body.getReader();
      const body = new ReadableStream({ start: function (into) {
        (function pump() {
          reader.read().then(function (chunk) {
            if (chunk.done) { into.close(); return; }
            add(chunk.value.length);
            into.enqueue(chunk.value);
            pump();
          }, function (e) { into.error(e); });
        })();
      } });
      return new Response(body, { headers: { 'Content-Type': type || response.headers.get('Content-Type') || '' } });
    });
  };
  // A file that came another way (a script tag), counted whole once it is in.
  this.arrived = function (name) { sizes.then(function (list) { add(Number(list[name]) || 0); }); };
  // The first frame is on the screen: the bar is full, and gone.
  this.drawn = function () {
    if (drawn) return;
    bar.style.width = '100%';
    drawn = true;
    box.style.display = 'none';
  };
}

// What the game needs before its first frame is asked for as soon as this
// script runs, before the page's other scripts have come: the program,
// compiled as it streams in (before palomerra.js, which holds its imports,
// has run), and the fonts. page.js takes them over with
// PalomerraLoading.begun(warn), which also says the warnings held till then.
(function () {
  const held = [];
  let say = function (text) { held.push(text); };
  const loading = new PalomerraLoading(document.getElementById('loading'), function (text) { say(text); });
  const file = window.palomerraFile;
  const program = loading.fetch(file('palomerra.wasm'), 'application/wasm').then(function (response) {
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  const fonts = {};
  for (const name of ['fonts/DejaVuSans.woff2', 'fonts/DejaVuSans-Bold.woff2'])
    fonts[name] = loading.fetch(file(name)).then(function (r) { return r.arrayBuffer(); });
  // page.js reports what fails.
  program.catch(function () {});
  for (const name in fonts) fonts[name].catch(function () {});
  PalomerraLoading.begun = function (warn) {
    say = warn;
    held.splice(0).forEach(warn);
    return { loading: loading, program: program, fonts: fonts };
  };
})();
