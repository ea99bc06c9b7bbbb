// Installable and offline: once the game runs, a packed build (one with the
// file map of tools/web-pack) registers its service worker, which keeps the
// game for the visits after this one. A page shown again after a while asks
// for a newer version, fetched in the background for the next visit.
'use strict';
window.palomerraInstall = function (warn) {
  if (!window.palomerraFiles || !('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' }).then(function (registration) {
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden) registration.update().catch(function () {});
    });
  }, function (e) { warn('the game cannot be kept for offline play (' + e + ')'); });
};
