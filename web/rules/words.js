'use strict';
/* exported pageweld_rule_words */
// A room of rules.js: how words are spoken, for LANGUAGES ([{ code, words
// }], English first).
function pageweld_rule_words(languages) {
  const lower = (text) => text.toLowerCase();

  // Words as data: KEY, a key of words/en.js, and the values of its
  // placeholders: text, numbers, dates ({ date: ms }), lists of names, or
  // words in their turn, each said as the language says it.
  const word = (key, values = {}) => ({ key, values });
  // The words of COUNT things: KEY's form for the plural category that
  // COUNT is of in the language (one, few, many, other: those that
  // Intl.PluralRules gives for it, so French says 0 as it says 1), each
  // form in the words. VALUES are its placeholders' values beside the
  // count.
  const counted = (key, count, values = {}) => ({ plural: key, count, values });

  const base_of = (tag) => lower(tag).split('-')[0];
  // The first language of PREFERRED (as navigator.languages gives them,
  // "fr-CA" for one) that the page has, else English.
  const language_for = (preferred) => (preferred.map(base_of)
    .find((code) => languages.some((known) => known.code === code)) ?? 'en');

  // The language tag that numbers and dates are written in for LANGUAGE:
  // the first of PREFERRED (the browser's language tags) of that language,
  // "de-CH" or "fr-CA" say, else the language's own.
  function language_tag(language, preferred) {
    try {
      return Intl.getCanonicalLocales(preferred.find((given) => base_of(given) === language.code) ??
        language.code)[0];
    } catch {
      // A tag that is no language tag: the language's own.
      return language.code;
    }
  }

  // What says words in LANGUAGE, its numbers and dates as TAG writes them:
  // text(words) for words, counted words or a list of them, and say(key,
  // values). A key that the language does not have yet is said in English,
  // counted by English's plural rules.
  function sayer(language, tag) {
    const english = languages[0].words;
    const number = (count) => new Intl.NumberFormat(tag).format(count);
    const plural_rules = new Intl.PluralRules(tag);
    const english_plural_rules = new Intl.PluralRules('en');
    // A file's date and time, to the second, in the computer's time zone.
    const date = (ms) => new Intl.DateTimeFormat(tag,
      { dateStyle: 'medium', timeStyle: 'medium' }).format(ms);
    // A placeholder's value: a number, a list of names, a date or words.
    const value = (given) => {
      if (typeof given === 'number') {
        return number(given);
      }
      if (Array.isArray(given)) {
        return given.length === 1 ? given[0] : say('and',
          { first: given.slice(0, -1).join(', '), second: given[given.length - 1] });
      }
      if (typeof given === 'object' && given !== null) {
        return given.date === undefined ? text(given) : date(given.date);
      }
      return String(given);
    };
    const fill = (pattern, values) => pattern.replace(/\{(\w+)\}/g,
      (_, name) => value(values[name]));
    const say = (key, values = {}) => fill(language.words[key] ?? english[key], values);
    // KEY's form for COUNT, by the plural rules of the language whose form
    // it is.
    function say_counted(key, count, values) {
      const own = language.words[key];
      const forms = own ?? english[key];
      const category = (own === undefined ? english_plural_rules : plural_rules).select(count);
      return fill(forms[category] ?? forms.other, { count, ...values });
    }
    function text(words) {
      if (Array.isArray(words)) {
        return words.map(text).join(' ');
      }
      return words.plural === undefined ? say(words.key, words.values)
        : say_counted(words.plural, words.count, words.values);
    }
    return { say, text };
  }

  // What a screen reader is told when the files change, said by SAYER:
  // the lines of the model's dumps and notes, and of every other file that
  // the list says more of than that it is not a dump (a zip to open, a file
  // of another calculator), and how many other files are not used, each
  // without its full stop or colon (and the space a language puts before
  // it), one after the other as the language writes a list of clauses.
  function list_summary({ say, text }, lines) {
    const own = lines.filter((line) => line.kind !== 'unused' || !line.plain);
    const others = lines.length - own.length;
    const parts = own.map((line) => text(line.words));
    if (others > 0) {
      parts.push(text(counted('others_not_used', others)));
    }
    return parts.length === 0 ? '' : parts.map((part) => part.replace(/\s*[.:]$/, ''))
      .reduce((first, second) => say('summary_join', { first, second }));
  }

  // What says words in the language CODE (English if the page has none
  // for it), its numbers and dates written as PREFERRED says (see
  // language_tag): say(key, values), text(words), list_summary(lines), and
  // lang_of(words), the language that words are said in: English for a
  // key that the language does not have yet.
  function speaking(code, preferred = []) {
    const language = languages.find((known) => known.code === code) ?? languages[0];
    const tag = language_tag(language, preferred);
    const spoken = sayer(language, tag);
    const lang_of = (words) => ((Array.isArray(words) ? words : [words])
      .some((part) => language.words[part.plural ?? part.key] === undefined) ? 'en' : language.code);
    return { code: language.code, tag, say: spoken.say, text: spoken.text,
      list_summary: (lines) => list_summary(spoken, lines), lang_of };
  }

  return { word, counted, language_for, speaking };
}

if (typeof module === 'object') {
  module.exports = pageweld_rule_words;
}
