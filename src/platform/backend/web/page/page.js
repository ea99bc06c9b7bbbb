// The game's page: checks what the browser offers, shows the loading bar,
// turns the address's query into the program's options and queues the input
// for the program; the page's storage is storage.js's, the sound sound.js's.
// The program reaches all of this as Module.palomerra.
'use strict';
(function () {
  // The steps of the start are marked ('palomerra-...' performance marks) for
  // bench/run's breakdown of the start-up (tools/web-test/web_bench.mjs).
  performance.mark('palomerra-page');
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const log = [];
  window.palomerraLog = log;
  // The page's own notes go where the game's log lines go, in the same form.
  function warn(text) { log.push('[palomerra warning] ' + text); console.warn(text); }
  function info(text) { log.push('[palomerra info] ' + text); console.info(text); }
  // Shares under way and what became of them, until the program asks.
  const shares = { last: 0, outcomes: new Map() };

  const pageText = window.palomerraPageText || function (msgid) { return msgid; };
  document.querySelector('#turn div').textContent = pageText('Turn your phone upright to play');

  function say(text) {
    PalomerraScreen.stop();
    document.getElementById('loading').style.display = 'none';
    message.textContent = text;
    message.style.display = 'block';
  }
  if (typeof WebAssembly !== 'object') { say(pageText('Palomerra needs a browser with WebAssembly.')); return; }

  const file = window.palomerraFile;

  // ---- options from the address -------------------------------------------
  // Only known options with plain values pass; a script must be one of the
  // packaged examples, or the text a test harness hands in.
  const query = new URLSearchParams(location.search);
  const args = [];
  const script = query.get('script');
  if (typeof window.palomerraScript === 'string') args.push('--script', '/scripts/handed.script');
  else if (script !== null) {
    if (/^examples\/[A-Za-z0-9_-]+\.script$/.test(script)) args.push('--script', '/' + script);
    else { say('Unknown script "' + script + '": only the packaged examples can be played.'); return; }
  }
  if (query.has('no-ads')) args.push('--no-ads');
  for (const name of ['seed', 'fps']) {
    const v = query.get(name);
    if (v !== null && /^[0-9]{1,12}$/.test(v)) args.push('--' + name, v);
  }
  const lang = query.get('lang');
  if (lang !== null && /^[A-Za-z0-9_.@-]{1,64}$/.test(lang)) args.push('--lang', lang);
  const languages = (navigator.languages || [navigator.language || '']).filter(function (l) {
    return /^[A-Za-z0-9_.@-]{1,64}$/.test(l);
  }).slice(0, 32);
  if (languages.length) args.push('--system-languages', languages.join(','));
  const scene = query.get('scene');
  if (scene !== null && /^[A-Za-z0-9_]{1,64}$/.test(scene)) args.push('--scene', scene);

  // ---- loading --------------------------------------------------------------
  // The program and the fonts were asked for by loading.js, each counted by
  // the loading bar; palomerra.js is asked for before the WebGL context is
  // made (which takes tens of milliseconds), and runs after this script.
  function cannotLoad(e) {
    warn('loading failed: ' + e);
    say(pageText('The game could not be loaded. Check the connection and reload.'));
  }
  const begun = PalomerraLoading.begun(warn);
  const loading = begun.loading;
  const program = begun.program;
  program.then(function () { performance.mark('palomerra-compiled'); }, function () {});   // a failure is reported when the script asks for it
  // The page's storage is read while the program comes (storage.js).
  const storage = new PalomerraStorage(warn, info);
  const fonts = Promise.all([['fonts/DejaVuSans.woff2', 'normal'], ['fonts/DejaVuSans-Bold.woff2', 'bold']].map(function (f) {
    return begun.fonts[f[0]].then(function (bytes) {
      const face = new FontFace('Palomerra Sans', bytes, { weight: f[1] });
      document.fonts.add(face);
      return face.load();
    });
  })).catch(function (e) { warn('the packaged font did not load (' + e + '); texts use the browser\'s'); });

  // The canvas in device pixels (index.html sized it before making its
  // context, which would otherwise make its drawing buffer twice).
  function fitCanvas() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr)), h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    return [w, h];
  }

  let drawing = false;   // the canvas has its WebGL context: the program may start

  // ---- input ----------------------------------------------------------------
  const Kind = { down: 1, move: 2, up: 3, cancel: 4, back: 5, hidden: 6, shown: 7 };
  const events = [];
  function queue(kind, x, y) { events.push(kind, x || 0, y || 0, 0, 0); }
  function at(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * canvas.width / Math.max(1, r.width), (clientY - r.top) * canvas.height / Math.max(1, r.height)];
  }
  let finger = null;   // the first touch's identifier while it is down
  let mouseDown = false;
  function touchOf(list) {
    for (let i = 0; i < list.length; i++) if (list[i].identifier === finger) return list[i];
    return null;
  }
  canvas.addEventListener('touchstart', function (e) {
    e.preventDefault();
    playerActed();
    if (finger !== null) return;   // other fingers are ignored
    const t = e.changedTouches[0];
    finger = t.identifier;
    queue(Kind.down, ...at(t.clientX, t.clientY));
  }, { passive: false });
  canvas.addEventListener('touchmove', function (e) {
    e.preventDefault();
    const t = touchOf(e.changedTouches);
    if (t) queue(Kind.move, ...at(t.clientX, t.clientY));
  }, { passive: false });
  function touchEnd(kind) {
    return function (e) {
      e.preventDefault();
      const t = touchOf(e.changedTouches);
      if (!t) return;
      finger = null;
      queue(kind, ...at(t.clientX, t.clientY));
    };
  }
  canvas.addEventListener('touchend', touchEnd(Kind.up), { passive: false });
  canvas.addEventListener('touchcancel', touchEnd(Kind.cancel), { passive: false });
  canvas.addEventListener('mousedown', function (e) {
    if (e.button !== 0) return;
    playerActed();
    mouseDown = true;
    queue(Kind.down, ...at(e.clientX, e.clientY));
  });
  window.addEventListener('mousemove', function (e) { if (mouseDown) queue(Kind.move, ...at(e.clientX, e.clientY)); });
  window.addEventListener('mouseup', function (e) {
    if (e.button !== 0 || !mouseDown) return;
    mouseDown = false;
    queue(Kind.up, ...at(e.clientX, e.clientY));
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('keydown', function (e) {
    playerActed();
    if ((e.key === 'Escape' || e.key === 'Backspace') && !e.repeat) { e.preventDefault(); queue(Kind.back); }
  });
  // Back leaves one history entry of ours and the page puts it back, so it is
  // the back key while the game runs; once the game has ended Back leaves.
  // Browsers may skip entries made before the player touched the page, so
  // the first touch, click or key makes one more.
  let touchedEntry = false;
  function keepHistoryEntry() { history.pushState({ palomerra: true }, ''); }
  keepHistoryEntry();
  window.addEventListener('popstate', function () {
    if (window.palomerraExit !== undefined) return;
    keepHistoryEntry();
    queue(Kind.back);
  });
  document.addEventListener('visibilitychange', function () { queue(document.hidden ? Kind.hidden : Kind.shown); });

  // Every touch, click and key of the page comes through here first.
  function playerActed() {
    if (!touchedEntry) { touchedEntry = true; keepHistoryEntry(); }
  }

  // The first frame drawn (it shows with this task) ends the loading bar.
  const painter = new PalomerraPainter(canvas, function (path) {
    try { return Module.FS.readFile(path); } catch (e) { return null; }
  });
  // What can wait for the first frame waits for it: the sounds, the service worker.
  let drawnFirst = null;
  const firstFrame = new Promise(function (resolve) { drawnFirst = resolve; });
  const paint = painter.paint;
  painter.paint = function () { paint.apply(painter, arguments); loading.drawn(); drawnFirst(); };
  if (window.palomerraInstall) firstFrame.then(function () { window.palomerraInstall(warn); });

  // ---- frames ---------------------------------------------------------------
  let last = 0, hiddenSeen = false;
  // The frame waited for with an animation frame; a page hidden meanwhile gets
  // none, so it goes at once and the game hears the page went away.
  let waiting = null;
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden || !waiting || hiddenSeen) return;
    hiddenSeen = true;
    const frame = waiting;
    setTimeout(function () { frame(performance.now()); }, 0);
  });
  // The game's work per frame (from an animation frame to its next wait), for bench/run.
  let workStart = 0;
  const work = { ms: 0, frames: 0 };
  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = function () { const r = yielded.shift(); if (r) r(); };

  window.Module = {
    canvas: canvas,
    arguments: args,
    locateFile: function (name, prefix) { return prefix + file(name); },
    print: function (t) { log.push(t); console.log(t); },
    printErr: function (t) { log.push(t); console.warn(t); },
    instantiateWasm: function (imports, receive) {
      if (!drawing) return {};   // the page said why instead (no WebGL)
      program.then(function (compiled) {
        return WebAssembly.instantiate(compiled, imports).then(function (instance) { return [instance, compiled]; });
      }).then(function (made) { receive(made[0], made[1]); }, cannotLoad);
      return {};
    },
    // As soon as palomerra.js runs, while the program may still be compiling.
    preInit: [function () {
      performance.mark('palomerra-script');
      if (!drawing) return;
      // Texts are set in the packaged font, so it must be there before the first frame.
      Module.addRunDependency('fonts');
      fonts.then(function () { performance.mark('palomerra-fonts'); Module.removeRunDependency('fonts'); });
    }],
    // Once the program is compiled and its memory made, before it runs.
    preRun: [function () {
      // The key-value store's rows and the data folder (storage.js).
      storage.open(Module);
      if (typeof window.palomerraScript === 'string') {
        Module.FS.mkdir('/scripts');
        Module.FS.writeFile('/scripts/handed.script', window.palomerraScript);
      }
    }],
    onRuntimeInitialized: function () { performance.mark('palomerra-main'); },
    onAbort: function (what) { say('Palomerra stopped: ' + what); },
    palomerra: {
      screen: PalomerraScreen,
      painter: painter,
      fitCanvas: fitCanvas,
      input: {
        take: function (heap, at, capacity) {
          const n = Math.min(capacity, events.length / 5);
          for (let i = 0; i < n * 5; i++) heap[at + i] = events[i];
          events.splice(0, n * 5);
          return n;
        }
      },
      nextFrame: function () {
        if (workStart) { work.ms += performance.now() - workStart; work.frames++; }
        return new Promise(function (resolve) {
          function done(now) {
            if (waiting !== done) return;
            waiting = null;
            const dt = last ? Math.max(0, now - last) / 1000 : 1 / 60;
            last = now;
            workStart = performance.now();
            resolve(dt);
          }
          // A hidden page gets no animation frames: one more frame tells the
          // game it went to the background, then it waits to be shown.
          waiting = done;
          if (document.hidden && !hiddenSeen) { hiddenSeen = true; setTimeout(function () { done(performance.now()); }, 0); return; }
          if (!document.hidden) hiddenSeen = false;
          // The first frame is drawn at once, in the program's first task:
          // the browser shows it with its next frame as it would a frame
          // drawn in an animation frame callback, without waiting for one.
          if (!last && !document.hidden) { done(performance.now()); return; }
          requestAnimationFrame(done);
        });
      },
      frameWork: function () { return work; },
      yieldNow: function () {
        return new Promise(function (resolve) { yielded.push(resolve); channel.port2.postMessage(0); });
      },
      reportExit: function (status) {
        window.palomerraExit = status;
        if (!args.includes('--script')) canvas.style.display = 'none';
        if (!args.includes('--script')) say(status === 0 ? pageText('Thanks for playing. Reload the page to play again.')
                                                         : pageText('Palomerra could not start. Reload the page to try again.'));
        document.dispatchEvent(new CustomEvent('palomerra-exit', { detail: status }));
      },
      audio: window.PalomerraSound.bridge(warn, info, firstFrame),
      storage: storage,
      services: {
        openTab: function (address) {
          if (!/^https?:\/\//i.test(address)) return false;
          window.open(address, '_blank', 'noopener,noreferrer');
          return true;
        },
        // A share returns a number; shareOutcome(number) then tells, once,
        // what became of it: 0 not known yet, 1 the share sheet took it, 2 it
        // was downloaded, 3 the player closed the share sheet, 4 it failed.
        share: function (file, subject, text) {
          const id = ++shares.last;
          const report = function (outcome) { shares.outcomes.set(id, outcome); };
          let bytes = null;
          try { if (file) bytes = Module.FS.readFile(file); } catch (e) { bytes = null; }
          if (!bytes) { warn('nothing to share: ' + file + ' cannot be read'); report(4); return id; }
          const name = file.split('/').pop() || 'palomerra.png';
          const type = /\.webp$/i.test(name) ? 'image/webp' : 'image/png';  // a dive clip, or a picture
          const picture = new File([bytes], name, { type: type });
          const download = function () {
            try {
              const a = document.createElement('a');
              a.href = URL.createObjectURL(picture);
              a.download = picture.name;
              a.click();
              setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
              report(2);
            } catch (e) { warn('cannot download ' + name + ' (' + e + ')'); report(4); }
          };
          if (navigator.share && navigator.canShare && navigator.canShare({ files: [picture] })) {
            navigator.share({ title: subject, text: text, files: [picture] }).then(function () { report(1); }, function (e) {
              if (e && e.name === 'AbortError') { info('the player closed the share sheet'); report(3); return; }
              // Refused (no tap just before it, say): the picture is still the player's.
              warn('the share sheet refused ' + name + ' (' + e + '); downloading it instead');
              download();
            });
          } else download();
          return id;
        },
        shareOutcome: function (id) {
          const outcome = shares.outcomes.get(id) || 0;
          if (outcome) shares.outcomes.delete(id);
          return outcome;
        }
      }
    }
  };
  PalomerraScreen.start();
  // The program's script is asked for before the painter compiles its
  // shader, so that it is ready to run right after this script.
  const tag = document.createElement('script');
  tag.src = file('palomerra.js');
  tag.onload = function () { loading.arrived('palomerra.js'); };
  tag.onerror = function () { cannotLoad('palomerra.js did not load'); };
  document.body.appendChild(tag);
  // The painter on index.html's context, its shader compiled while the program comes.
  fitCanvas();
  if (!painter.open()) { say(pageText('Palomerra needs a browser with WebGL turned on.')); return; }
  drawing = true;
  performance.mark('palomerra-context');
})();
