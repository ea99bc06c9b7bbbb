// The page's own texts in the player's language: what it says before or
// without the program (a browser without WebGL, a game that could not be
// loaded, the cover for a phone held sideways). tools/web puts the page's
// messages of every catalogue in po/ in place of the empty table below
// (tools/web-texts/page_texts.mjs); the language is the address's ?lang=,
// else the first of the browser's that we ship, as the program chooses it.
'use strict';
(function () {
  const catalogues = /* catalogues */ {};
  // "pt-PT" -> "pt_BR", "de-AT" -> "de"; Chinese in traditional characters takes no simplified catalogue.
  function match(request) {
    const parts = String(request).split(/[.@]/)[0].split(/[-_]/);
    const language = (parts[0] || '').toLowerCase();
    let script = '', region = '';
    for (const p of parts.slice(1)) {
      if (p.length === 4 && !script && !region) script = p[0].toUpperCase() + p.slice(1).toLowerCase();
      else if (!region && (p.length === 2 || p.length === 3)) region = p.toUpperCase();
    }
    if (!language) return null;
    if (language === 'en' || request === 'C' || request === 'POSIX') return 'en';
    if (language === 'zh' && (script === 'Hant' || (!script && ['TW', 'HK', 'MO'].includes(region)))) return null;
    const codes = Object.keys(catalogues);
    if (region && codes.includes(language + '_' + region)) return language + '_' + region;
    if (codes.includes(language)) return language;
    return codes.find(function (c) { return c.startsWith(language + '_'); }) || null;
  }
  const asked = new URLSearchParams(location.search).get('lang');
  const wanted = (asked ? [asked] : []).concat(navigator.languages || [navigator.language || '']);
  let texts = {};
  for (const request of wanted) {
    const code = match(request);
    if (code !== null) { texts = catalogues[code] || {}; break; }
  }
  window.palomerraPageText = function (msgid) { return texts[msgid] || msgid; };
})();
