// A file of the build by its plain name ("palomerra.wasm"): a packed build
// names its files by their content (window.palomerraFiles, written into the
// page by tools/web-pack/pack.mjs); an unpacked one by their plain names.
'use strict';
window.palomerraFile = function (name) { return (window.palomerraFiles && window.palomerraFiles[name]) || name; };
