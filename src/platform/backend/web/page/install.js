// Installable and offline: once the game runs, a packed build (one with the
// file map of tools/web-pack) registers its service worker, which keeps the
// game for the visits after this one. A page shown again after a while asks
// for a newer version, fetched in the background for the next visit. A
// version that cannot be kept (full page storage, say) is a warning: the game
// plays on from the network.
'use strict';
window.palomerraInstall = function (warn) {
  if (!window.palomerraFiles || !('serviceWorker' in navigator)) return;
  const watched = new Set();
  function watch(worker) {
    if (!worker || watched.has(worker)) return;
    watched.add(worker);
    let kept = false;
    worker.addEventListener('statechange', function () {
      if (worker.state === 'installed' || worker.state === 'activated') kept = true;
      if (worker.state === 'redundant' && !kept) warn('this version of the game could not be kept for offline play');
    });
  }
  navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' }).then(function (registration) {
    watch(registration.installing);
    registration.addEventListener('updatefound', function () { watch(registration.installing); });
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden) registration.update().catch(function () {});
    });
  }, function (e) { warn('the game cannot be kept for offline play (' + e + ')'); });
};
