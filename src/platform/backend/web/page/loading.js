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

  // The response as the network hands it over, its bytes counted from a copy
  // as they arrive. Handed on as it is, its body streams to the compiler
  // without this thread; a response remade here would pass every chunk
  // through this thread, behind everything else the page does at its start.
  // `started`: the fetch of `url` if it was begun already.
  this.fetch = function (url, started) {
    return (started || fetch(url, { credentials: 'same-origin' })).then(function (response) {
      if (!response.ok) throw new Error(url + ': status ' + response.status);
      const reader = response.clone().body.getReader();
      (function pump() {
        reader.read().then(function (chunk) {
          if (chunk.done) return;
          add(chunk.value.length);
          pump();
        }, function () { /* the response itself reports it */ });
      })();
      return response;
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

// What the game needs before its first frame, asked for by index.html (or
// else as soon as this script runs), is taken over before the page's other
// scripts run: the program, compiled as it streams in (before palomerra.js,
// which holds its imports, has run), and the fonts. page.js takes them over
// with PalomerraLoading.begun(warn), which also says the warnings held till
// then.
(function () {
  const held = [];
  let say = function (text) { held.push(text); };
  const loading = new PalomerraLoading(document.getElementById('loading'), function (text) { say(text); });
  const file = window.palomerraFile;
  // Asked for by index.html while this script came, where it could.
  const early = (window.palomerraEarly && window.palomerraEarly.fetches) || {};
  // compileStreaming takes only a response typed as wasm.
  const program = loading.fetch(file('palomerra.wasm'), early['palomerra.wasm']).then(function (response) {
    const typed = /^application\/wasm\b/.test(response.headers.get('Content-Type') || '');
    if (WebAssembly.compileStreaming && typed) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  const fonts = {};
  for (const name of ['fonts/DejaVuSans.woff2', 'fonts/DejaVuSans-Bold.woff2'])
    fonts[name] = loading.fetch(file(name), early[name]).then(function (r) { return r.arrayBuffer(); });
  // page.js reports what fails.
  program.catch(function () {});
  for (const name in fonts) fonts[name].catch(function () {});
  PalomerraLoading.begun = function (warn) {
    say = warn;
    held.splice(0).forEach(warn);
    return { loading: loading, program: program, fonts: fonts };
  };
})();
