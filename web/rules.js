'use strict';
/* exported pageweld_rules */
// The page's rules, apart from its DOM, deciding in words as data: the one
// list of languages and of models, and the rules of rules/'s four rooms,
// each made from those before it. A classic script (as are the rooms),
// so that the page works from disk; under Node.js, a module. Without a
// room, or without English, there are no rules (null).
const pageweld_rules = (() => {
  const room = (name, file) => (typeof globalThis[name] === 'function' ? globalThis[name]
    : typeof require === 'function' ? require(`./rules/${file}`) : null);
  const rooms = [room('pageweld_rule_words', 'words.js'), room('pageweld_rule_files', 'files.js'),
    room('pageweld_rule_models', 'models.js'), room('pageweld_rule_lines', 'lines.js')];
  if (rooms.some((made) => typeof made !== 'function')) {
    return null;
  }
  const [rule_words, rule_files, rule_models, rule_lines] = rooms;
  // The languages that the page speaks, in the order of its menu, each
  // with its words (words/CODE.js); one whose file is missing is not
  // offered. The tests check every other place that names one against it.
  const tables = typeof globalThis.pageweld_words === 'object' ? globalThis.pageweld_words : {};
  const languages = ['en', 'fr', 'de', 'nl', 'es']
    .map((code) => ({ code, words: tables[code] ??
      (typeof require === 'function' ? require(`./words/${code}.js`) : null) }))
    .filter(({ words }) => typeof words === 'object' && words !== null);
  if (languages[0]?.code !== 'en') {
    return null;
  }

  // The models: the page's only list of them, with the names that the same
  // calculators are sold under elsewhere.
  const models = [
    { option: 'p', name: 'TI-83 Plus', also: ['TI-83 Plus.fr', 'TI-82 Plus'], dumps: ['D83BE2.8xp'] },
    { option: 's', name: 'TI-83 Plus Silver Edition', also: [], dumps: ['D83SE2.8xp'] },
    { option: '4', name: 'TI-84 Plus', also: ['TI-84 Pocket.fr'], dumps: ['D84BE1.8xp', 'D84BE2.8xp'] },
    { option: 'z', name: 'TI-84 Plus Silver Edition', also: ['TI-84 Plus Pocket SE'],
      dumps: ['D84SE1.8xp', 'D84SE2.8xp'] },
  ];

  const words = rule_words(languages);
  const files = rule_files(models);
  const which = rule_models(models, files, words);
  const lines = rule_lines(files, which, words);
  return { languages, models, ...words, ...files, ...which, ...lines };
})();

if (typeof module === 'object') {
  module.exports = pageweld_rules;
}
