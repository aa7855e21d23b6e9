'use strict';
/* exported pageweld_rule_models */
// A room of rules.js: which of MODELS the files are dumps of, and which
// file is which dump, from the rooms of files and words.
function pageweld_rule_models(models, { all_dumps, variable_of_dump, likeness }, { word }) {
  const image_name = (model) => `x${model.option}.rom`;

  // The dump whose variable FILE holds (read: D84SE1 for D84SE1.8xp), as
  // { owner, dump }, or null where it holds none or is not read yet.
  const held_dump = (file) => all_dumps.find(({ dump }) =>
    file.holds === variable_of_dump(dump)) ?? null;

  // Whether FILE could be DUMP: by what it holds, where it holds a dump's
  // variable; by its name only where what it holds cannot say (it is not
  // read yet, is no calculator file, or holds another variable).
  const could_be = (file, dump) => {
    const held = held_dump(file);
    return held === null ? likeness(file.name, dump) !== null : held.dump === dump;
  };

  // Whether the files A and B are the same dump: the same size and the
  // same bytes as read (all of a calculator file; of a larger one what the
  // program reads).
  const same_bytes = (a, b) => a.size === b.size && a.head instanceof Uint8Array &&
    b.head instanceof Uint8Array && a.head.length === b.head.length &&
    a.head.every((byte, i) => byte === b.head[i]);

  // For each of MODEL's dumps, the files given that could be it, by what
  // they hold or by their names; the one used when there is one, or when
  // all of them are copies with the same bytes (the one named as the dump,
  // else the first), so that an old dump never wins over a new one by the
  // order of a drop. COPIES: the candidates where they are such copies.
  // FILES: { name, size, modified, folder, holds (the variable's name once
  // read, null where it holds none), head (its first bytes once read) }.
  function match_dumps(model, files) {
    return model.dumps.map((dump) => {
      const candidates = files.filter((file) => could_be(file, dump));
      const copies = candidates.length > 1 &&
        candidates.every((file) => same_bytes(file, candidates[0])) ? candidates : [];
      const file = candidates.length === 1 ? candidates[0] : copies.length === 0 ? null
        : copies.find(({ name }) => name === dump) ?? copies[0];
      return { dump, candidates, copies, file };
    });
  }

  // The models that the files are dumps of, by what they hold or their
  // names.
  const models_by_files = (files) => models.filter((model) =>
    match_dumps(model, files).some(({ candidates }) => candidates.length > 0));

  // Whether the files hold every one of MODEL's dumps, each in one file (or
  // in copies of it), by the variables they hold.
  const held_whole = (model, files) => match_dumps(model, files).every(({ dump, file }) =>
    file !== null && held_dump(file)?.dump === dump);

  // The one model that the files are dumps of, or null: the one whose
  // dumps they all hold, where one is; else the one their names and what
  // they hold point to.
  function model_by_files(files) {
    const whole = models.filter((model) => held_whole(model, files));
    if (whole.length === 1) {
      return whole[0];
    }
    const found = models_by_files(files);
    return found.length === 1 ? found[0] : null;
  }

  // What the page asks for when a build is asked for with no model chosen:
  // a calculator, and where FILES are dumps of more than one, whose they
  // are.
  function model_request(files) {
    const found = models_by_files(files);
    return found.length > 1 ? word('choose_model_of', { models: found.map(({ name }) => name) })
      : word('choose_model');
  }

  // Whether none of FILES, of which there are some, is a dump of any model,
  // by its name or the variable it holds.
  const no_dumps = (files) => files.length > 0 && models_by_files(files).length === 0;

  return { image_name, held_dump, match_dumps, models_by_files, held_whole, model_by_files,
    model_request, no_dumps };
}

if (typeof module === 'object') {
  module.exports = pageweld_rule_models;
}
