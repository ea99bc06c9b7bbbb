// The page's screen: the insets of notches and rounded corners that the
// browser reports (env(safe-area-inset-*), read through the root's --inset-*
// properties), the full-screen control, and the picture that asks for a phone
// held sideways to be turned upright while the game waits under it. The
// program reads the insets and the cover as Module.palomerra.screen.
'use strict';
window.PalomerraScreen = (function () {
  const root = document.documentElement;
  const button = document.getElementById('fullscreen');
  const turn = document.getElementById('turn');
  const sides = ['top', 'right', 'bottom', 'left'];
  // A phone held sideways: a touch screen in landscape too low to play on.
  // Tablets and desktop windows in landscape play, the world filling the page.
  const sideways = window.matchMedia('(orientation: landscape) and (max-height: 500px) and (pointer: coarse)');
  let playing = false;

  // The insets in CSS pixels: top, right, bottom, left. Read afresh for every
  // frame, as no event tells of a change (a turn comes with a resize, but
  // the browser's bars may come and go without one).
  const style = getComputedStyle(root);   // live: it follows every change
  function cssInsets() {
    return sides.map(function (side) { return Math.max(0, parseFloat(style.getPropertyValue('--inset-' + side)) || 0); });
  }
  function fullscreenAvailable() {
    const el = document.documentElement;
    return (!!el.requestFullscreen && document.fullscreenEnabled !== false) ||
           (!!el.webkitRequestFullscreen && document.webkitFullscreenEnabled !== false);
  }
  function fullscreenNow() { return document.fullscreenElement || document.webkitFullscreenElement; }
  function covered() { return playing && sideways.matches; }
  function show() {
    button.hidden = !playing || covered() || !fullscreenAvailable();
    turn.hidden = !covered();
  }

  button.addEventListener('click', function () {
    const el = document.documentElement;
    const ignore = function () {};
    if (fullscreenNow()) {
      const exit = document.exitFullscreen || document.webkitExitFullscreen;
      Promise.resolve(exit.call(document)).catch(ignore);
    } else {
      const enter = el.requestFullscreen || el.webkitRequestFullscreen;
      Promise.resolve(enter.call(el)).catch(ignore);
    }
  });
  // The cover takes every touch: nothing under it reaches the game.
  turn.addEventListener('touchstart', function (e) { e.preventDefault(); }, { passive: false });
  if (sideways.addEventListener) sideways.addEventListener('change', show);
  else sideways.addListener(show);   // older Safari

  return {
    // The game is starting: the control (where the browser has full screen)
    // and the cover (held sideways) may show from now on.
    start: function () { playing = true; show(); },
    // The page shows a message instead of the game: neither shows.
    stop: function () { playing = false; show(); },
    // The insets in the canvas's pixels: top, right, bottom, left.
    insets: function (canvas) {
      const insets = cssInsets();
      const r = canvas.getBoundingClientRect();
      const sx = canvas.width / Math.max(1, r.width), sy = canvas.height / Math.max(1, r.height);
      return [insets[0] * sy, insets[1] * sx, insets[2] * sy, insets[3] * sx];
    },
    // Whether the cover hides the game (it waits, paused and deaf, under it).
    covered: covered,
    // What the game holds as its safe area (pal::Screen: x, y, width,
    // height in its pixels, origin bottom left), for tests to read.
    seen: null,
    gameSees: function (x, y, w, h) { this.seen = [x, y, w, h]; }
  };
})();
