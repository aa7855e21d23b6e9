// The page's languages as its tests know them, in the order of its menu:
// each named in itself, and its words for a TI-84 Plus Silver Edition's
// build: the verdicts (a success, a success with a warning, a failure), the
// download, and the hint when a dump is missing.
// rules_test.mjs fails while a language of the page is not here.
export const languages_said = {
  en: { name: 'English', done: 'Done: the image is ready.',
    doubtful: 'Done, with a warning: the image may not hold your calculator\'s pages.',
    failed: 'Failed: no image was made.', download: 'Download xz.rom (2 MiB)',
    needs: 'The TI-84 Plus Silver Edition needs D84SE1.8xp and D84SE2.8xp: choose both files.' },
  fr: { name: 'Français', done: 'Terminé\u00a0: l\'image est prête.',
    doubtful: 'Terminé, avec un avertissement\u00a0: l\'image ne contient peut-être pas les pages ' +
      'de ta calculatrice.',
    failed: 'Échec\u00a0: aucune image n\'a été créée.', download: 'Télécharger xz.rom (2\u00a0Mio)',
    needs: 'La TI-84 Plus Silver Edition a besoin de D84SE1.8xp et D84SE2.8xp\u00a0: choisis les ' +
      'deux fichiers.' },
  de: { name: 'Deutsch', done: 'Fertig: Das Abbild wurde erstellt.',
    doubtful: 'Fertig, mit einer Warnung: Das Abbild enthält vielleicht nicht die Seiten deines ' +
      'Taschenrechners.',
    failed: 'Fehlgeschlagen: Es wurde kein Abbild erstellt.',
    download: 'xz.rom herunter\u00adladen (2\u00a0MiB)',
    needs: 'Der TI-84 Plus Silver Edition braucht D84SE1.8xp und D84SE2.8xp: Wähle beide Dateien.' },
  nl: { name: 'Nederlands', done: 'Klaar: de image is gemaakt.',
    doubtful: 'Klaar, met een waarschuwing: de image bevat misschien niet de pagina\'s van je ' +
      'rekenmachine.',
    failed: 'Mislukt: er is geen image gemaakt.', download: 'xz.rom downloaden (2\u00a0MiB)',
    needs: 'De TI-84 Plus Silver Edition heeft D84SE1.8xp en D84SE2.8xp nodig: kies beide ' +
      'bestanden.' },
  es: { name: 'Español', done: 'Hecho: la imagen está lista.',
    doubtful: 'Hecho, con un aviso: puede que la imagen no contenga las páginas de tu calculadora.',
    failed: 'Error: no se ha creado ninguna imagen.', download: 'Descargar xz.rom (2\u00a0MiB)',
    needs: 'La TI-84 Plus Silver Edition necesita D84SE1.8xp y D84SE2.8xp: elige los dos ' +
      'archivos.' },
};
