// What the build's makers of the page's files share: a script of the page
// as they ship it.
'use strict';

// TEXT, a script of the page, without its lines that are comments alone,
// which are for those who read the page's sources (a fifth of its bytes).
const without_comment_lines = (text) => text.split('\n')
  .filter((line) => !/^\s*\/\//.test(line)).join('\n');

module.exports = { without_comment_lines };
