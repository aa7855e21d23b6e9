'use strict';
// Every word that the page says, in Dutch, with the keys of en.js.
globalThis.pageweld_words = { ...globalThis.pageweld_words, nl: {
  language_name: 'Nederlands',
  needs_folder: 'Deze pagina heeft JavaScript en de andere bestanden uit dezelfde map nodig: ' +
    'pak eerst de hele map uit en open daarna index.html daaruit.',
  needs_download: 'Deze pagina is onvolledig of beschadigd en werkt daardoor niet: misschien ' +
    'is het downloaden afgebroken. Download de pagina opnieuw en open daarna het nieuwe ' +
    'bestand.',
  javascript_off: 'JavaScript staat uit in deze browser, en deze pagina werkt niet zonder. Zet ' +
    'het aan voor deze pagina, of open de pagina in een andere browser.',
  page_title: 'pageweld: een ROM-image uit de dumps van je rekenmachine',
  app_description: 'Maakt van de geheugenpagina\'s die van een TI-83 Plus of TI-84 Plus zijn ' +
    'gekopieerd (gedumpt) de ROM-image die een rekenmachine-emulator opent.',
  lead: 'Maak van de geheugenpagina\'s die je van je TI-83 Plus of TI-84 Plus hebt gekopieerd ' +
    '(gedumpt) de ROM-image die een rekenmachine-emulator opent.',
  lead_local: 'Alles gebeurt op deze pagina: je bestanden blijven op je apparaat.',
  calculators: 'Deze pagina is voor de TI-83 Plus (ook verkocht als TI-83 Plus.fr en TI-82 ' +
    'Plus), de TI-83 Plus Silver Edition, de TI-84 Plus (ook verkocht als TI-84 Pocket.fr) en ' +
    'de TI-84 Plus Silver Edition (ook verkocht als TI-84 Plus Pocket SE); bij twijfel ziet ' +
    'de pagina aan de namen die het dumpprogramma je bestanden heeft gegeven welke je hebt. ' +
    'Ze is niet bedoeld voor de TI-84 Plus CE-familie (TI-84 Plus CE, CE-T, Python Edition, ' +
    'TI-83 Premium CE) of de TI-84 Plus C Silver Edition, die vanbinnen heel andere ' +
    'rekenmachines zijn, en ook niet voor de TI-82 Advanced en de TI-84 Plus T, die geen ' +
    'dumpprogramma kunnen draaien. Ze is ook niet bedoeld voor de TI-83 (zonder Plus) of de ' +
    'TI-82 STATS (ook verkocht als TI-82 Stats.fr), want die hebben geen flashgeheugen om te ' +
    'dumpen.',
  language: 'Taal',
  legend_files: '1. Je dump\u00adbestanden',
  legend_model: '2. Je rekenmachine',
  drop: 'Kies je dump\u00adbestanden, allemaal tegelijk, of sleep ze ergens op deze pagina',
  choose_files: 'Bestanden kiezen',
  box_none: 'Geen bestand gekozen',
  box_count: {
    one: '1 bestand gekozen',
    other: '{count} bestanden gekozen',
  },
  build: 'Image maken',
  start_again: 'Opnieuw beginnen',
  outcome: 'Resultaat',
  size_mib: '{count}\u00a0MiB',
  size_kib: '{count}\u00a0KiB',
  bytes: {
    one: '{count}\u00a0byte',
    other: '{count}\u00a0bytes',
  },
  and: '{first} en {second}',
  model_reads: 'leest {dumps}, maakt {image}',
  model_also: 'ook verkocht als {names}',

  dump_chosen: '{dump}: gekozen ({size})',
  dump_taken_as: '{dump}: gekozen ({size}): je bestand {file} wordt als {dump} gebruikt',
  dump_held_as: '{dump}: gekozen ({size}): je bestand {file} bevat {variable}, dus het wordt ' +
    'als {dump} gebruikt',
  dump_empty: '{line}, maar het is leeg. Dump deze pagina opnieuw van je rekenmachine.',
  dump_short: '{line}, maar het is te kort (een dump heeft minstens {least}\u00a0bytes). Dump ' +
    'deze pagina opnieuw van je rekenmachine.',
  dump_blank: '{line}, maar de geheugenpagina is leeg (overal dezelfde byte, zoals een gewiste ' +
    'pagina of een mislukte dump op de rekenmachine die achterlaat), dus het image zou niets van ' +
    'je rekenmachine bevatten. Dump deze pagina opnieuw van je rekenmachine.',
  dump_not_program: '{line}, maar het is geen bestand van een rekenmachine: misschien is het ' +
    'een webpagina of een ander bestand dat onder deze naam is opgeslagen. Dump deze ' +
    'geheugenpagina opnieuw en stuur de dump weer naar de computer.',
  dump_damaged: '{line}, maar het is beschadigd (de controlesom klopt niet). Dump deze pagina ' +
    'opnieuw en stuur de dump weer naar de computer.',
  dump_unreadable: '{line}, maar het kan niet meer gelezen worden: misschien is het veranderd ' +
    'of verplaatst sinds je het hebt gekozen. Kies het opnieuw.',
  dump_needed: '{dump}: ontbreekt nog',
  dump_several: '{dump}: {count} van je bestanden kunnen het zijn, dus geen ervan wordt ' +
    'gebruikt. Kies je dump\u00adbestanden opnieuw (of sleep ze opnieuw), met maar één van deze:',
  dump_several_touch: '{dump}: {count} van je bestanden kunnen het zijn, dus geen ervan wordt ' +
    'gebruikt. Kies je dump\u00adbestanden opnieuw, met maar één van deze:',
  candidate: '{file}, gewijzigd op {date}',
  candidate_in_folder: '{file}, gewijzigd op {date}, in de map {folder}',

  zip: '{file}: een zipbestand. Open het, pak de dump\u00adbestanden erin uit en kies die.',
  os_upgrade: '{file}: een bestand om het besturings\u00adsysteem bij te werken, geen dump. Stuur ' +
    'het naar de emulator zodra je de image erin hebt geopend.',
  os_upgrade_other: '{file}: een bestand om het besturings\u00adsysteem bij te werken, maar voor ' +
    'een andere rekenmachine, niet voor de {model}.',
  ce_file: '{file}: een bestand van een TI-84 Plus CE of TI-83 Premium CE, waarvoor deze ' +
    'pagina niet bedoeld is: die rekenmachines hebben andere images en andere emulators nodig.',
  color_file: '{file}: een bestand van een TI-84 Plus C Silver Edition, waarvoor deze pagina ' +
    'niet bedoeld is: die rekenmachine heeft andere images en andere emulators nodig.',
  color_picture: '{file}: een afbeeldingsbestand voor rekenmachines met een kleurenscherm ' +
    '(TI-84 Plus C Silver Edition, TI-84 Plus CE of TI-83 Premium CE), waarvoor deze pagina ' +
    'niet bedoeld is: die rekenmachines hebben andere images en andere emulators nodig.',
  dump_of: '{file}: een dump van de {owner}',
  dump_of_other: '{file}: niet gebruikt: het is een dump van de {owner}, niet van de {model}',
  near_dump_of: '{file}: de naam is {dump} (een dump van de {owner}) met een toevoeging',
  near_dump_of_other: '{file}: niet gebruikt: de naam is {dump} (een dump van de {owner}) met ' +
    'een toevoeging',
  not_a_dump: '{file}: geen dump van een van deze rekenmachines',
  not_a_dump_of: '{file}: niet gebruikt: het is geen dump van de {model}',
  folded: {
    one: '1 ander bestand, geen dump',
    other: '{count} andere bestanden, geen dumps',
  },
  folder_unread: '{folder}: een map waarvan deze browser de bestanden niet kon lezen. Open de ' +
    'map en kies de bestanden erin.',
  folder_reading: 'De map {folder} wordt gelezen\u2026',
  files_checking: {
    one: '1 bestand wordt gecontroleerd\u2026',
    other: '{count} bestanden worden gecontroleerd\u2026',
  },
  replaced: 'Elke keuze vervangt de bestanden die je eerder hebt gekozen: kies {dumps} ' +
    'tegelijk.',
  replaced_mouse: 'Klik in het bestandsvenster op het ene, houd dan Ctrl (\u2318 op een Mac) ' +
    'ingedrukt en klik op het andere.',
  replaced_touch: 'Houd in het bestandsvenster het ene bestand ingedrukt, tik daarna het ' +
    'andere aan en bevestig.',
  model_switched: 'Je bestanden zijn dumps van de {model}, dus nu is de {model} gekozen in ' +
    'plaats van de {before}.',
  others_not_used: {
    one: '1 ander bestand, niet gebruikt',
    other: '{count} andere bestanden, niet gebruikt',
  },
  summary_join: '{first}; {second}',

  other_model: 'Een andere rekenmachine kiezen',
  choose_model: 'Kies eerst je dump\u00adbestanden: daaraan ziet de pagina welke rekenmachine je ' +
    'hebt.',
  choose_model_of: 'Je bestanden zijn dumps van meer dan één rekenmachine ({models}); de ' +
    'lijst laat zien welk bestand bij welke rekenmachine hoort. Kies eerst je rekenmachine.',
  making: '{image} wordt gemaakt\u2026',
  done: 'Klaar: de image is gemaakt.',
  done_doubtful: 'Klaar, met een waarschuwing: de image bevat misschien niet de pagina\'s van ' +
    'je rekenmachine.',
  failed: 'Mislukt: er is geen image gemaakt.',
  download: '{image} downloaden ({size})',
  needs_dump: 'De {model} heeft {dump} nodig: kies een bestand met die naam.',
  needs_dumps: 'De {model} heeft {dumps} nodig: kies beide bestanden.',
  no_dumps: 'Geen van je bestanden is een dump van een van deze rekenmachines: de lijst laat ' +
    'zien wat elk bestand is.',
  no_dumps_of: 'Geen van je bestanden is een dump van de {model}: de lijst laat zien wat elk ' +
    'bestand is.',
  files_for_other: 'Je bestanden zijn dumps van de {owner}, niet van de {model}: kies ' +
    'hierboven de {owner} als rekenmachine en maak de image opnieuw.',
  several_files: 'Je hebt {count} bestanden gekozen die {dump} kunnen zijn, dus geen ervan is ' +
    'gebruikt: kies je dump\u00adbestanden opnieuw, met maar één daarvan.',
  too_short: 'Een dumpbestand moet minstens {least}\u00a0bytes lang zijn, en dit is korter: ' +
    'dump deze pagina opnieuw van je rekenmachine.',
  warn_not_program: 'Maar {dump} is geen bestand van een rekenmachine, dus de image bevat ' +
    'misschien niet de pagina van je rekenmachine: dump deze pagina opnieuw, stuur de dump ' +
    'weer naar de computer en maak de image nog een keer.',
  warn_damaged: 'Maar {dump} is beschadigd (de controlesom klopt niet), dus de image bevat ' +
    'misschien niet de pagina van je rekenmachine: dump deze pagina opnieuw, stuur de dump ' +
    'weer naar de computer en maak de image nog een keer.',
  warn_two: 'Maar {first}, en {second}, dus de image bevat misschien niet de pagina\'s van je ' +
    'rekenmachine: dump deze pagina\'s opnieuw, stuur ze weer naar de computer en maak de ' +
    'image nog een keer.',
  reason_not_program: '{dump} is geen bestand van een rekenmachine',
  reason_damaged: '{dump} is beschadigd (de controlesom klopt niet)',
  step_find: 'Je browser bewaart {image} bij je downloads (in de map Downloads, of in de ' +
    'lijst met downloads van je browser). Download je het opnieuw, dan heet de kopie ' +
    'misschien {copy}: de emulator opent die net zo goed.',
  step_find_files_app: 'Je browser bewaart {image} in de app Bestanden, bij Downloads. ' +
    'Download je het opnieuw, dan heet de kopie misschien {copy}: de emulator opent die net ' +
    'zo goed.',
  step_open: 'Open het gedownloade bestand in je emulator als ROM-image.',
  step_model: 'Als de emulator vraagt voor welke rekenmachine de image is, kies dan de {model}.',
  step_os: 'Stuur het bestand om het besturings\u00adsysteem van de {model} bij te werken (.8xu, van ' +
    'Texas Instruments) naar de emulator, zoals je elk ander bestand naar de emulator zou ' +
    'sturen.',
  unreadable: '{file} kan niet meer gelezen worden: misschien is het veranderd of verplaatst ' +
    'sinds je het hebt gekozen. Kies het opnieuw.',
  stopped: 'Het programma is door een fout gestopt ({error}). Laad de pagina opnieuw en ' +
    'probeer het nog eens; gebeurt het weer, pak dan de hele map opnieuw uit en open daarna ' +
    'index.html daaruit.',
  stopped_download: 'Het programma is door een fout gestopt ({error}). Laad de pagina opnieuw ' +
    'en probeer het nog eens; gebeurt het weer, download de pagina dan opnieuw en open het ' +
    'nieuwe bestand.',
  no_wasm: 'Deze browser kan het programma niet draaien, want hij ondersteunt geen ' +
    'WebAssembly. Open deze pagina in een recente versie van Chrome, Edge, Firefox of Safari.',
  missing: {
    one: '{files} ontbreekt in de map van deze pagina, dus er kan geen image gemaakt ' +
      'worden. Pak de hele map opnieuw uit en open daarna index.html daaruit.',
    other: '{files} ontbreken in de map van deze pagina, dus er kan geen image gemaakt ' +
      'worden. Pak de hele map opnieuw uit en open daarna index.html daaruit.',
  },
  damaged_program: 'Het programma in pageweld-wasm.js kon niet geladen worden: misschien is ' +
    'het bestand beschadigd. Pak de hele map opnieuw uit en open daarna index.html daaruit.',
  problem_detail: 'Wat de browser meldde',
  offline_kept: 'Je browser heeft deze pagina bewaard, dus ze werkt nu ook offline (in een ' +
    'privévenster alleen tot je het sluit).',
  offline_cannot: 'Deze pagina werkt alleen zolang de server reageert: de browser kan de ' +
    'pagina hier niet bewaren voor offline gebruik. Een browser bewaart een pagina alleen als ' +
    'het adres met https begint, en niet in een privévenster.',
  not_kept: 'Deze pagina kan niet worden geopend: de server reageert niet, en deze browser heeft ' +
    'de pagina niet bewaard voor offline gebruik. Open de pagina opnieuw zodra je online bent. ' +
    'Lukt het dan nog steeds niet, dan is de server misschien uitgevallen: probeer het later nog ' +
    'eens.',
  drop_touch: 'Kies je dump\u00adbestanden, allemaal tegelijk',
  same_dump: '{files} zijn dezelfde dump',
  files_hold_model: {
    one: 'Je bestand bevat de geheugenpagina van de {model}, {pages}, dus het wordt als dump ' +
      'van de {model} gebruikt.',
    other: 'Je bestanden bevatten de geheugenpagina\'s van de {model}, {pages}, dus ze worden ' +
      'als dumps van de {model} gebruikt.',
  },
  how_title: 'Hoe kom ik aan deze bestanden?',
  how_dumps: 'Dump\u00adbestanden maak je met je rekenmachine en een computer: een ' +
    'dumpprogramma dat op de rekenmachine draait, kopieert elke benodigde geheugenpagina naar ' +
    'een programma\u00advariabele. Daarna stuur je die variabelen met de kabel van de ' +
    'rekenmachine en verbindings\u00adsoftware als .8xp-bestanden naar de computer.',
} };

if (typeof module === 'object') {
  module.exports = globalThis.pageweld_words.nl;
}
