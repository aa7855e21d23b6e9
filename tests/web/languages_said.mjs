// The page's languages as its tests know them, in the order of its menu:
// each named in itself, and its words for a TI-84 Plus Silver Edition's
// build: the verdicts, the download, and the hint when a dump is missing.
// rules_test.mjs fails while a language of the page is not here.
export const languages_said = {
  en: { name: 'English', done: 'Done: the image is ready.', download: 'Download xz.rom (2 MiB)',
    failed: 'Failed: no image was made.',
    needs: 'The TI-84 Plus Silver Edition needs D84SE1.8xp and D84SE2.8xp: choose both files.' },
  fr: { name: 'Français', done: 'Terminé\u00a0: l\'image est prête.',
    download: 'Télécharger xz.rom (2\u00a0Mio)', failed: 'Échec\u00a0: aucune image n\'a été créée.',
    needs: 'La TI-84 Plus Silver Edition a besoin de D84SE1.8xp et D84SE2.8xp\u00a0: choisis les ' +
      'deux fichiers.' },
  de: { name: 'Deutsch', done: 'Fertig: Das Abbild wurde erstellt.',
    download: 'xz.rom herunterladen (2\u00a0MiB)',
    failed: 'Fehlgeschlagen: Es wurde kein Abbild erstellt.',
    needs: 'Der TI-84 Plus Silver Edition braucht D84SE1.8xp und D84SE2.8xp: Wähle beide Dateien.' },
  nl: { name: 'Nederlands', done: 'Klaar: de image is gemaakt.',
    download: 'xz.rom downloaden (2\u00a0MiB)', failed: 'Mislukt: er is geen image gemaakt.',
    needs: 'De TI-84 Plus Silver Edition heeft D84SE1.8xp en D84SE2.8xp nodig: kies beide ' +
      'bestanden.' },
  es: { name: 'Español', done: 'Hecho: la imagen está lista.',
    download: 'Descargar xz.rom (2\u00a0MiB)', failed: 'Error: no se ha creado ninguna imagen.',
    needs: 'La TI-84 Plus Silver Edition necesita D84SE1.8xp y D84SE2.8xp: elige los dos ' +
      'archivos.' },
};
