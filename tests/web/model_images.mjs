// Each model's image as the page's tests state it, from the format and not
// from the tool or the rules, so that a wrong number in either fails them:
// by the model's option, its image's file, its size in bytes and in the
// page's words, and the byte at which each dump's page stands. The models
// themselves (their names and dumps) are the rules' list; every one of
// them must have its entry here (models_test.mjs checks each against the
// tool, in dev).
export const model_images = {
  p: { image: 'xp.rom', size: 524288, size_text: '512 KiB', pages: [['D83BE2.8xp', 507904]] },
  s: { image: 'xs.rom', size: 2097152, size_text: '2 MiB', pages: [['D83SE2.8xp', 2080768]] },
  4: { image: 'x4.rom', size: 1048576, size_text: '1 MiB',
    pages: [['D84BE1.8xp', 770048], ['D84BE2.8xp', 1032192]] },
  z: { image: 'xz.rom', size: 2097152, size_text: '2 MiB',
    pages: [['D84SE1.8xp', 1818624], ['D84SE2.8xp', 2080768]] },
};

// The page's models (RULES.models) with their images as stated above,
// by option; throws, naming it, for a model that has no entry.
export function models_with_images(rules) {
  return Object.fromEntries(rules.models.map(({ option, name }) => {
    if (model_images[option] === undefined) {
      throw new Error(`the page's model -${option} (${name}) has no entry in ` +
        'tests/web/model_images.mjs: state its image there');
    }
    return [option, { name, ...model_images[option] }];
  }));
}
