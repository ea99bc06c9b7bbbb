// The game's sound in the page.
// - The audio context is made, or resumed, on the player's activations: a
//   finger or mouse button lifted, a click, a key. Browsers start sound only
//   from one of those (a touchstart is not one).
// - The mixer's blocks reach the speakers through an AudioWorklet
//   (sound_worklet.js), posted to it from this thread a little ahead of time;
//   where a browser has no worklet, through a ScriptProcessorNode.
// - A hidden, frozen or left page is silent: the feed stops pulling from the
//   mixer and the context is suspended. Shown again, the sound goes on where
//   it was.
// - The cooked clips are fetched and decoded after start and handed to the
//   program one by one as they arrive.
// page.js hands it to the program as Module.palomerra.audio.
'use strict';
window.PalomerraSound = (function () {
  const kRate = 44100;
  const kBlock = 512;           // frames pulled from the mixer at a time
  // Frames kept queued for the worklet: about 46 ms at first, and a block
  // more each time it starved (a busy page), up to about 93 ms.
  const kLead = 4 * kBlock, kMostLead = 8 * kBlock;
  let warn = function (text) { console.warn(text); };
  let info = function (text) { console.info(text); };
  let context = null, broken = false, feed = null;
  let away = document.visibilityState === 'hidden';
  const made = { by: null, path: null, blocks: 0, heard: 0, clips: 0, lead: kLead };
  const versioned = window.palomerraFile;

  // The worklet's code is fetched with the page, so that the first tap does
  // not wait for the network before it is heard.
  const workletUrl = fetch(versioned('sound_worklet.js'))
    .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.text(); })
    .then(function (text) { return URL.createObjectURL(new Blob([text], { type: 'text/javascript' })); })
    .catch(function () { return versioned('sound_worklet.js'); });

  // `frames` frames of the mixer, interleaved stereo, in the program's memory;
  // null before the program runs.
  function pull(frames) {
    const M = window.Module;
    if (!M || !M.calledRun || !M._pal_web_mix) return null;
    const p = M._pal_web_mix(frames) >> 2;
    return p ? M.HEAPF32.subarray(p, p + 2 * frames) : null;
  }

  function workletFeed() {
    return workletUrl.then(function (url) { return context.audioWorklet.addModule(url); }).then(function () {
      const node = new AudioWorkletNode(context, 'palomerra-feed', { numberOfInputs: 0, outputChannelCount: [2] });
      let queued = 0, lead = kLead;
      function top() {
        while (!away && queued < lead) {
          const block = pull(kBlock);
          if (!block) return;
          const copy = block.slice();
          node.port.postMessage(copy, [copy.buffer]);
          queued += kBlock;
        }
      }
      node.port.onmessage = function (e) {
        if (e.data === 'starved') { lead = Math.min(kMostLead, lead + kBlock); made.lead = lead; return; }
        made.blocks++;
        if (e.data) made.heard++;
        queued -= kBlock;
        top();
      };
      node.connect(context.destination);
      // The worklet asks for more as it plays; frames and a timer fill in
      // when this thread was busy, and before the program ran.
      setInterval(top, 25);
      (function frame() { top(); requestAnimationFrame(frame); })();
      return { path: 'worklet', top: top, hold: function (on) { node.port.postMessage(on ? 'hold' : 'play'); } };
    });
  }

  function scriptFeed() {
    const node = context.createScriptProcessor(1024, 0, 2);
    node.onaudioprocess = function (e) {
      const out = e.outputBuffer, n = out.length;
      const left = out.getChannelData(0), right = out.getChannelData(1);
      const mixed = away ? null : pull(n);
      if (!mixed) { left.fill(0); right.fill(0); } else {
        for (let i = 0; i < n; i++) { left[i] = mixed[2 * i]; right[i] = mixed[2 * i + 1]; }
      }
      made.blocks++;
      if (left.some(function (v) { return v !== 0; })) made.heard++;
    };
    node.connect(context.destination);
    return { path: 'script', top: function () {}, hold: function () {} };
  }

  function activated(e) {
    if (away || broken) return;
    if (context) {
      if (context.state !== 'running') context.resume().catch(function () {});
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) { broken = true; return; }
    try { context = new Context({ sampleRate: kRate }); } catch (err) { broken = true; warn('no sound: ' + err); return; }
    made.by = e.type;
    const started = typeof AudioWorkletNode === 'function' && context.audioWorklet
      ? workletFeed().catch(function (err) {
        info('the sound worklet did not start (' + err + '); the sound goes through a ScriptProcessorNode');
        return scriptFeed();
      })
      : Promise.resolve(scriptFeed());
    started.then(function (f) {
      feed = f;
      made.path = f.path;
      f.hold(away);
      f.top();
    });
  }
  for (const type of ['pointerup', 'touchend', 'click', 'keydown'])
    window.addEventListener(type, activated, { capture: true, passive: true });

  function goAway() {
    away = true;
    if (feed) feed.hold(true);
    if (context && context.state !== 'closed') context.suspend().catch(function () {});
  }
  function comeBack() {
    if (document.visibilityState === 'hidden') return;
    away = false;
    if (feed) { feed.hold(false); feed.top(); }
    if (context && context.state !== 'running' && context.state !== 'closed') context.resume().catch(function () {});
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') goAway(); else comeBack();
  });
  window.addEventListener('pagehide', goAway);
  window.addEventListener('pageshow', comeBack);
  document.addEventListener('freeze', goAway);
  document.addEventListener('resume', comeBack);

  // ---- the cooked clips ------------------------------------------------------
  // Each is an Ogg Vorbis file beside the page (cooked/sounds/X.ogg, for
  // the effects' X.wav too), decoded by an offline context, which needs no
  // activation, at the mixer's rate. A browser that cannot play Ogg Vorbis
  // fetches nothing: the program makes the clips at start instead. One that
  // cannot be fetched or decoded is made by the program when that is known.
  const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  const vorbis = !!Offline && document.createElement('audio').canPlayType('audio/ogg; codecs="vorbis"') !== '';
  let decoder = null;
  // The clips are fetched once the first frame is drawn, so that they do not hold it up.
  let afterFirstFrame = Promise.resolve();
  function decode(bytes) {
    if (!decoder) decoder = new Offline(1, 1, kRate);
    return new Promise(function (resolve, reject) {
      const done = decoder.decodeAudioData(bytes, resolve, reject);   // older browsers only call back
      if (done && done.catch) done.catch(function () {});             // the callback has the error
    });
  }
  function fetchClip(id, file) {
    if (!vorbis || !/^[A-Za-z0-9_-][A-Za-z0-9_/-]*\.(ogg|wav)$/.test(file)) return false;   // a file of ours, beside the page
    const name = file.replace(/\.wav$/, '.ogg');
    afterFirstFrame.then(function () { return fetch(versioned(name)); })
      .then(function (r) { if (!r.ok) throw new Error('HTTP ' + r.status); return r.arrayBuffer(); })
      .then(decode)
      .then(function (buffer) {
        const samples = buffer.getChannelData(0);
        const p = Module._pal_web_clip_samples(id, samples.length);
        if (!p) throw new Error(samples.length + ' samples are too many');
        Module.HEAPF32.set(samples, p >> 2);
        Module._pal_web_clip_arrived(id, buffer.sampleRate);
        made.clips++;
      })
      .catch(function (err) { Module._pal_web_clip_failed(id, Module.allocateUTF8(name + ': ' + ((err && err.message) || err))); });
    return true;
  }

  return {
    // What the program calls, with the page's own log lines.
    bridge: function (pageWarn, pageInfo, firstFrame) {
      warn = pageWarn;
      info = pageInfo;
      afterFirstFrame = firstFrame;
      return {
        rate: function () { return kRate; },
        // Blocks of sound played so far, and how many of them were not silence.
        played: function () { return [made.blocks, made.heard]; },
        // The event that made the audio context, the feed's kind, the context's
        // state, the clips arrived, the worklet's lead in frames.
        state: function () {
          return { madeBy: made.by, path: made.path, context: context ? context.state : 'none', clips: made.clips, lead: made.lead };
        },
        fetchClip: fetchClip
      };
    }
  };
})();
