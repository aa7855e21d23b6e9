'use strict';
// Every word that the page says, in German, with the keys of en.js.
globalThis.pageweld_words = { ...globalThis.pageweld_words, de: {
  language_name: 'Deutsch',
  needs_folder: 'Diese Seite braucht JavaScript und die anderen Dateien ihres Ordners: ' +
    'Entpacke zuerst den ganzen Ordner und öffne dann index.html daraus.',
  needs_download: 'Diese Seite ist unvollständig oder beschädigt und funktioniert deshalb ' +
    'nicht: Vielleicht wurde der Download abgebrochen. Lade sie noch einmal herunter und ' +
    'öffne dann die neue Datei.',
  javascript_off: 'JavaScript ist in diesem Browser ausgeschaltet, und ohne JavaScript ' +
    'funktioniert diese Seite nicht. Schalte es für diese Seite ein oder öffne die Seite in ' +
    'einem anderen Browser.',
  page_title: 'pageweld: ein ROM-Abbild aus den Dumps deines Taschenrechners',
  app_description: 'Macht aus den Speicherseiten, die von einem TI-83 Plus oder TI-84 Plus ' +
    'kopiert (gedumpt) wurden, das ROM-Abbild, das ein Taschenrechner-Emulator öffnet.',
  lead: 'Mach aus den Speicherseiten, die du von deinem TI-83 Plus oder TI-84 Plus kopiert ' +
    '(gedumpt) hast, das ROM-Abbild, das ein Taschenrechner-Emulator öffnet.',
  lead_local: 'Alles geschieht auf dieser Seite: Deine Dateien bleiben auf deinem Gerät.',
  calculators: 'Diese Seite ist für den TI-83 Plus (auch verkauft als TI-83 Plus.fr und TI-82 ' +
    'Plus), den TI-83 Plus Silver Edition, den TI-84 Plus (auch verkauft als TI-84 Pocket.fr) ' +
    'und den TI-84 Plus Silver Edition (auch verkauft als TI-84 Plus Pocket SE); im Zweifel ' +
    'verraten die Namen, die das Dump-Programm deinen Dateien gegeben hat, der Seite, welchen ' +
    'du hast. Die Seite ist nicht für die TI-84-Plus-CE-Familie (TI-84 Plus CE, CE-T, Python ' +
    'Edition, TI-83 Premium CE) oder den TI-84 Plus C Silver Edition, die im Inneren ganz ' +
    'andere Rechner sind, und auch nicht für den TI-82 Advanced und den TI-84 Plus T, die kein ' +
    'Dump-Programm ausführen können. Auch der TI-83 (ohne Plus) und der TI-82 STATS (auch ' +
    'verkauft als TI-82 Stats.fr) gehören nicht dazu, denn sie haben keinen Flash-Speicher zum ' +
    'Dumpen.',
  language: 'Sprache',
  legend_files: '1. Deine Dump-Dateien',
  legend_model: '2. Dein Taschenrechner',
  drop: 'Wähle deine Dump-Dateien, alle auf einmal, oder zieh sie irgendwo auf diese Seite',
  choose_files: 'Dateien wählen',
  box_none: 'Keine Datei gewählt',
  box_count: {
    one: '1 Datei gewählt',
    other: '{count} Dateien gewählt',
  },
  build: 'Abbild erstellen',
  start_again: 'Neu anfangen',
  outcome: 'Ergebnis',
  size_mib: '{count}\u00a0MiB',
  size_kib: '{count}\u00a0KiB',
  bytes: {
    one: '{count}\u00a0Byte',
    other: '{count}\u00a0Byte',
  },
  and: '{first} und {second}',
  model_reads: 'liest {dumps}, erstellt {image}',
  model_also: 'auch verkauft als {names}',

  dump_chosen: '{dump}: gewählt ({size})',
  dump_taken_as: '{dump}: gewählt ({size}): Deine Datei {file} wird als {dump} verwendet',
  dump_held_as: '{dump}: gewählt ({size}): Deine Datei {file} enthält {variable} und wird ' +
    'darum als {dump} verwendet',
  dump_empty: '{line}, aber die Datei ist leer. Dumpe diese Seite noch einmal von deinem ' +
    'Taschenrechner.',
  dump_short: '{line}, aber die Datei ist zu kurz (ein Dump hat mindestens ' +
    '{least}\u00a0Byte). Dumpe diese Seite noch einmal von deinem Taschenrechner.',
  dump_blank: '{line}, aber ihre Speicherseite ist leer (überall dasselbe Byte, wie es eine ' +
    'gelöschte Seite oder ein auf dem Taschenrechner fehlgeschlagener Dump hinterlässt), darum ' +
    'enthielte das Abbild nichts von deinem Taschenrechner. Dumpe diese Seite noch einmal von ' +
    'deinem Taschenrechner.',
  dump_not_program: '{line}, aber das ist keine Taschenrechner-Datei: Vielleicht ist es eine ' +
    'Webseite oder eine andere Datei, die unter diesem Namen gespeichert wurde. Dumpe diese ' +
    'Speicherseite noch einmal und schick sie an den Computer.',
  dump_damaged: '{line}, aber die Datei ist beschädigt (die Prüfsumme stimmt nicht). Dumpe ' +
    'diese Seite und schick sie noch einmal an den Computer.',
  dump_unreadable: '{line}, aber die Datei lässt sich nicht mehr lesen: Vielleicht wurde sie ' +
    'geändert oder verschoben, seit du sie gewählt hast. Wähle sie noch einmal.',
  dump_needed: '{dump}: fehlt noch',
  dump_several: '{dump}: {count} deiner Dateien könnten es sein, darum wird keine davon ' +
    'verwendet. Wähle deine Dump-Dateien noch einmal (oder zieh sie noch einmal auf die Seite), ' +
    'darunter nur eine von diesen:',
  dump_several_touch: '{dump}: {count} deiner Dateien könnten es sein, darum wird keine davon ' +
    'verwendet. Wähle deine Dump-Dateien noch einmal, darunter nur eine von diesen:',
  candidate: '{file}, geändert am {date}',
  candidate_in_folder: '{file}, geändert am {date}, im Ordner {folder}',

  zip: '{file}: eine ZIP-Datei. Öffne sie, entpacke die Dump-Dateien darin und wähle diese.',
  os_upgrade: '{file}: eine Datei zum Aktualisieren des Betriebssystems, kein Dump. Schick sie ' +
    'an den Emulator, sobald du das Abbild darin geöffnet hast.',
  os_upgrade_other: '{file}: eine Datei zum Aktualisieren des Betriebssystems, aber für einen ' +
    'anderen Taschenrechner, nicht für den {model}.',
  ce_file: '{file}: eine Datei eines TI-84 Plus CE oder TI-83 Premium CE, für die diese Seite ' +
    'nicht gedacht ist: Diese Taschenrechner brauchen andere Abbilder und andere Emulatoren.',
  color_file: '{file}: eine Datei eines TI-84 Plus C Silver Edition, für den diese Seite nicht ' +
    'gedacht ist: Dieser Taschenrechner braucht andere Abbilder und andere Emulatoren.',
  color_picture: '{file}: eine Bilddatei für Taschenrechner mit Farbdisplay (TI-84 Plus C ' +
    'Silver Edition, TI-84 Plus CE oder TI-83 Premium CE), für die diese Seite nicht gedacht ' +
    'ist: Diese Taschenrechner brauchen andere Abbilder und andere Emulatoren.',
  dump_of: '{file}: ein Dump des {owner}',
  dump_of_other: '{file}: nicht verwendet: Das ist ein Dump des {owner}, nicht des {model}',
  near_dump_of: '{file}: Der Name ist {dump} (ein Dump des {owner}) mit einem Zusatz',
  near_dump_of_other: '{file}: nicht verwendet: Der Name ist {dump} (ein Dump des {owner}) mit ' +
    'einem Zusatz',
  not_a_dump: '{file}: kein Dump eines dieser Taschenrechner',
  not_a_dump_of: '{file}: nicht verwendet: Das ist kein Dump des {model}',
  folded: {
    one: '1 weitere Datei, kein Dump',
    other: '{count} weitere Dateien, keine Dumps',
  },
  folder_unread: '{folder}: ein Ordner, dessen Dateien dieser Browser nicht lesen konnte. ' +
    'Öffne den Ordner und wähle die Dateien darin.',
  folder_reading: 'Der Ordner {folder} wird gelesen\u2026',
  files_checking: {
    one: '1 Datei wird geprüft\u2026',
    other: '{count} Dateien werden geprüft\u2026',
  },
  replaced: 'Jede Auswahl ersetzt die vorher gewählten Dateien: Wähle {dumps} gleichzeitig aus.',
  replaced_mouse: 'Klick im Dateifenster auf die eine, halte dann Strg (\u2318 auf einem Mac) ' +
    'gedrückt und klick auf die andere.',
  replaced_touch: 'Halte im Dateifenster die eine gedrückt, tipp dann die andere an und ' +
    'bestätige.',
  model_switched: 'Deine Dateien sind Dumps des {model}, darum ist jetzt der {model} gewählt ' +
    'statt des {before}.',
  others_not_used: {
    one: '1 weitere Datei, nicht verwendet',
    other: '{count} weitere Dateien, nicht verwendet',
  },
  summary_join: '{first}; {second}',

  other_model: 'Einen anderen Taschenrechner wählen',
  choose_model: 'Wähle zuerst deine Dump-Dateien: An ihnen erkennt die Seite, welchen ' +
    'Taschenrechner du hast.',
  choose_model_of: 'Deine Dateien sind Dumps von mehr als einem Taschenrechner ({models}); ' +
    'die Liste zeigt, welche Datei zu welchem gehört. Wähle zuerst deinen Taschenrechner.',
  making: '{image} wird erstellt\u2026',
  done: 'Fertig: Das Abbild wurde erstellt.',
  done_doubtful: 'Fertig, mit einer Warnung: Das Abbild enthält vielleicht nicht die Seiten ' +
    'deines Taschenrechners.',
  failed: 'Fehlgeschlagen: Es wurde kein Abbild erstellt.',
  download: '{image} herunter\u00adladen ({size})',
  needs_dump: 'Der {model} braucht {dump}: Wähle eine Datei mit diesem Namen.',
  needs_dumps: 'Der {model} braucht {dumps}: Wähle beide Dateien.',
  no_dumps: 'Keine deiner Dateien ist ein Dump eines dieser Taschenrechner: Die Liste zeigt, ' +
    'was jede Datei ist.',
  no_dumps_of: 'Keine deiner Dateien ist ein Dump des {model}: Die Liste zeigt, was jede Datei ' +
    'ist.',
  files_for_other: 'Deine Dateien sind Dumps des {owner}, nicht des {model}: Wähle oben den ' +
    '{owner} als Taschenrechner und erstelle das Abbild neu.',
  several_files: 'Du hast {count} Dateien gewählt, die {dump} sein könnten, darum wurde keine ' +
    'davon verwendet: Wähle deine Dump-Dateien noch einmal, darunter nur eine davon.',
  too_short: 'Eine Dump-Datei muss mindestens {least}\u00a0Byte lang sein, und diese ist ' +
    'kürzer: Dumpe diese Seite noch einmal von deinem Taschenrechner.',
  warn_not_program: 'Aber {dump} ist keine Taschenrechner-Datei, darum enthält das Abbild ' +
    'vielleicht nicht die Seite deines Taschenrechners: Dumpe diese Seite, schick sie noch ' +
    'einmal an den Computer und erstelle das Abbild neu.',
  warn_damaged: 'Aber {dump} ist beschädigt (die Prüfsumme stimmt nicht), darum enthält das ' +
    'Abbild vielleicht nicht die Seite deines Taschenrechners: Dumpe diese Seite, schick sie ' +
    'noch einmal an den Computer und erstelle das Abbild neu.',
  warn_two: 'Aber {first}, und {second}, darum enthält das Abbild vielleicht nicht die Seiten ' +
    'deines Taschenrechners: Dumpe diese Seiten, schick sie noch einmal an den Computer und ' +
    'erstelle das Abbild neu.',
  reason_not_program: '{dump} ist keine Taschenrechner-Datei',
  reason_damaged: '{dump} ist beschädigt (die Prüfsumme stimmt nicht)',
  step_find: 'Dein Browser speichert {image} bei deinen Downloads (im Ordner Downloads oder ' +
    'in der Download-Liste deines Browsers). Lädst du die Datei noch einmal herunter, heißt ' +
    'die Kopie vielleicht {copy}: Der Emulator öffnet sie genauso.',
  step_find_files_app: 'Dein Browser speichert {image} in der App Dateien unter Downloads. ' +
    'Lädst du die Datei noch einmal herunter, heißt die Kopie vielleicht {copy}: Der Emulator ' +
    'öffnet sie genauso.',
  step_open: 'Öffne die herunter\u00adgeladene Datei in deinem Emulator als ROM-Abbild.',
  step_model: 'Wenn der Emulator fragt, für welchen Taschenrechner das Abbild gedacht ist, ' +
    'wähle den {model}.',
  step_os: 'Schick dem Emulator die Datei zum Aktualisieren des Betriebssystems für den ' +
    '{model} (.8xu, von Texas Instruments), so wie du ihm jede andere Datei schicken würdest.',
  unreadable: '{file} lässt sich nicht mehr lesen: Vielleicht wurde die Datei geändert oder ' +
    'verschoben, seit du sie gewählt hast. Wähle sie noch einmal.',
  stopped: 'Das Programm wurde mit einem Fehler beendet ({error}). Lade die Seite neu und ' +
    'versuch es noch einmal; passiert es wieder, entpacke den ganzen Ordner noch einmal und ' +
    'öffne dann index.html daraus.',
  stopped_download: 'Das Programm wurde mit einem Fehler beendet ({error}). Lade die Seite neu ' +
    'und versuch es noch einmal; passiert es wieder, lade die Seite noch einmal herunter und ' +
    'öffne die neue Datei.',
  no_wasm: 'Dieser Browser kann das Programm nicht ausführen, weil er WebAssembly nicht ' +
    'unterstützt. Öffne diese Seite in einem aktuellen Chrome, Edge, Firefox oder Safari.',
  missing: {
    one: '{files} fehlt im Ordner dieser Seite, darum kann kein Abbild erstellt werden. ' +
      'Entpacke den ganzen Ordner noch einmal und öffne dann index.html daraus.',
    other: '{files} fehlen im Ordner dieser Seite, darum kann kein Abbild erstellt ' +
      'werden. Entpacke den ganzen Ordner noch einmal und öffne dann index.html daraus.',
  },
  damaged_program: 'Das Programm in pageweld-wasm.js konnte nicht geladen werden: Die Datei ' +
    'ist vielleicht beschädigt. Entpacke den ganzen Ordner noch einmal und öffne dann ' +
    'index.html daraus.',
  problem_detail: 'Was der Browser gemeldet hat',
  offline_kept: 'Dein Browser hat diese Seite gespeichert, sie funktioniert jetzt also auch ' +
    'offline (in einem privaten Fenster nur, bis du es schließt).',
  offline_cannot: 'Diese Seite funktioniert nur, solange der Server antwortet: Der Browser ' +
    'kann sie hier nicht für die Offline-Nutzung speichern. Ein Browser speichert eine Seite ' +
    'nur, wenn die Adresse mit https beginnt, und nicht in einem privaten Fenster.',
  not_kept: 'Diese Seite kann nicht geöffnet werden: Der Server antwortet nicht, und dieser ' +
    'Browser hat sie nicht für die Offline-Nutzung gespeichert. Öffne sie noch einmal, sobald du ' +
    'online bist. Lässt sie sich dann immer noch nicht öffnen, ist der Server vielleicht ' +
    'ausgefallen: Versuch es später noch einmal.',
  drop_touch: 'Wähle deine Dump-Dateien, alle auf einmal',
  same_dump: '{files} sind derselbe Dump',
  files_hold_model: {
    one: 'Deine Datei enthält die Speicherseite des {model}, {pages}, und wird darum als Dump ' +
      'des {model} verwendet.',
    other: 'Deine Dateien enthalten die Speicherseiten des {model}, {pages}, und werden darum ' +
      'als Dumps des {model} verwendet.',
  },
  how_title: 'Wie bekomme ich diese Dateien?',
  how_dumps: 'Dump-Dateien erstellst du mit deinem Taschenrechner und einem Computer: Ein ' +
    'Dump-Programm, das auf dem Taschenrechner läuft, kopiert jede benötigte Speicherseite in ' +
    'eine Programm\u00advariable. Dann schickst du diese Variablen mit dem Kabel des ' +
    'Taschenrechners und einer Verbindungs\u00adsoftware als .8xp-Dateien an den Computer.',
} };

if (typeof module === 'object') {
  module.exports = globalThis.pageweld_words.de;
}
