'use strict';
// Every word that the page says, in English: the table that each language's
// file in this folder, named by its code, gives with the same keys, first
// the language's name in itself. A word in braces, {name}, stands for a
// value that the page puts in its place (numbers and dates already written
// as the language writes them). needs_folder and javascript_off stand in
// index.html too, and needs_download in the page made into one file, for
// the page to say before its scripts run.
globalThis.pageweld_words = { ...globalThis.pageweld_words, en: {
  language_name: 'English',
  needs_folder: 'This page needs JavaScript and the other files of its folder. Unzip (extract) ' +
    'the whole folder first, then open index.html from it.',
  needs_download: 'This page is incomplete or damaged, so it cannot work: its download may ' +
    'have stopped before the end. Download it again, then open the new file.',
  javascript_off: 'JavaScript is turned off in this browser, and this page cannot work without ' +
    'it. Turn it on for this page, or open the page in another browser.',
  page_title: 'pageweld: a flash ROM image from your calculator\'s dumps',
  app_description: 'Turns the memory pages dumped from a TI-83 Plus or TI-84 Plus into the ' +
    'ROM image that a calculator emulator opens.',
  lead: 'Turn the memory pages you dumped from your TI-83 Plus or TI-84 Plus into the ROM ' +
    'image that a calculator emulator opens.',
  lead_local: 'It all happens on this page: your files stay on your device.',
  calculators: 'It is for the TI-83 Plus (also sold as TI-83 Plus.fr and TI-82 Plus), the ' +
    'TI-83 Plus Silver Edition, the TI-84 Plus (also sold as TI-84 Pocket.fr) and the TI-84 ' +
    'Plus Silver Edition (also sold as TI-84 Plus Pocket SE). If you are not sure which one ' +
    'you have, the names that the dump program gave your files tell the page which one it is. ' +
    'It is not for the TI-84 Plus CE family (TI-84 Plus CE, CE-T, Python Edition, TI-83 ' +
    'Premium CE) or the TI-84 Plus C Silver Edition, which are different calculators inside, ' +
    'nor for the TI-82 Advanced and the TI-84 Plus T, which cannot run a dump program. It is ' +
    'also not for the TI-83 (without Plus) or the TI-82 STATS (also sold as TI-82 Stats.fr), ' +
    'which have no flash memory to dump.',
  language: 'Language',
  legend_files: '1. Your dump files',
  legend_model: '2. Your calculator',
  drop: 'Choose your dump files, all of them at once, or drop them anywhere on this page',
  choose_files: 'Choose files',
  box_none: 'No file chosen',
  box_count: {
    one: '1 file chosen',
    other: '{count} files chosen',
  },
  build: 'Make the image',
  start_again: 'Start again',
  outcome: 'Outcome',
  size_mib: '{count} MiB',
  size_kib: '{count} KiB',
  bytes: {
    one: '{count} byte',
    other: '{count} bytes',
  },
  and: '{first} and {second}',
  model_reads: 'reads {dumps}, makes {image}',
  model_also: 'also sold as {names}',

  dump_chosen: '{dump}: chosen ({size})',
  dump_taken_as: '{dump}: chosen ({size}): your file {file} is used as {dump}',
  dump_held_as: '{dump}: chosen ({size}): your file {file} holds {variable}, so it is used as ' +
    '{dump}',
  dump_empty: '{line}, but it is empty. Dump this page from your calculator again.',
  dump_short: '{line}, but it is too short (a dump has at least {least} bytes). Dump this page ' +
    'from your calculator again.',
  dump_blank: '{line}, but its memory page is blank (the same byte throughout, as an erased ' +
    'page or a dump that failed on the calculator leaves it), so the image would hold nothing of ' +
    'your calculator. Dump this page from your calculator again.',
  dump_not_program: '{line}, but it is not a calculator file: it may be a web page or another ' +
    'file saved under this name. Dump this memory page and send it to the computer again.',
  dump_damaged: '{line}, but it is damaged (its checksum is wrong). Dump this page and send it ' +
    'to the computer again.',
  dump_unreadable: '{line}, but it can no longer be read: it may have changed or moved since ' +
    'it was chosen. Choose it again.',
  dump_needed: '{dump}: still needed',
  dump_several: '{dump}: {count} of your files could be it, so none of them is used. Choose your ' +
    'dump files again (or drop them again), with only one of these:',
  dump_several_touch: '{dump}: {count} of your files could be it, so none of them is used. ' +
    'Choose your dump files again, with only one of these:',
  candidate: '{file}, modified {date}',
  candidate_in_folder: '{file}, modified {date}, in the folder {folder}',

  zip: '{file}: a zip file. Open it, extract (unzip) the dump files in it, and choose those.',
  os_upgrade: '{file}: an operating system upgrade file, not a dump. Send it to the emulator ' +
    'once you have opened the image in it.',
  os_upgrade_other: '{file}: an operating system upgrade file for another calculator, not for ' +
    'the {model}.',
  ce_file: '{file}: a file of a TI-84 Plus CE or TI-83 Premium CE, which this page does not ' +
    'support: those calculators need other images and other emulators.',
  color_file: '{file}: a file of a TI-84 Plus C Silver Edition, which this page does not ' +
    'support: that calculator needs other images and other emulators.',
  color_picture: '{file}: a picture file for colour calculators (TI-84 Plus C Silver Edition, ' +
    'TI-84 Plus CE or TI-83 Premium CE), which this page does not support: those calculators ' +
    'need other ROM images and other emulators.',
  dump_of: '{file}: a dump of the {owner}',
  dump_of_other: '{file}: not used: it is a dump of the {owner}, not of the {model}',
  near_dump_of: '{file}: its name is {dump} (a dump of the {owner}) with something added',
  near_dump_of_other: '{file}: not used: its name is {dump} (a dump of the {owner}) with ' +
    'something added',
  not_a_dump: '{file}: not a dump of any of these calculators',
  not_a_dump_of: '{file}: not used: it is not a dump of the {model}',
  folded: {
    one: '1 other file, not a dump',
    other: '{count} other files, not dumps',
  },
  folder_unread: '{folder}: a folder, whose files this browser could not read. Open the folder ' +
    'and choose the files inside it.',
  folder_reading: 'Reading the folder {folder}\u2026',
  files_checking: {
    one: 'Checking 1 file\u2026',
    other: 'Checking {count} files\u2026',
  },
  replaced: 'Each choice replaces the files chosen before: choose {dumps} together.',
  replaced_mouse: 'In the file window, click one, then hold Ctrl (\u2318 on a Mac) and click ' +
    'the other.',
  replaced_touch: 'In the file window, press and hold one, then tap the other, then confirm.',
  model_switched: 'Your files are dumps of the {model}, so the {model} is chosen now in place ' +
    'of the {before}.',
  others_not_used: {
    one: '1 other file, not used',
    other: '{count} other files, not used',
  },
  summary_join: '{first}; {second}',

  other_model: 'Choose another calculator',
  choose_model: 'Choose your dump files first: they tell the page which calculator you have.',
  choose_model_of: 'Your files are dumps of more than one calculator ({models}); the list says ' +
    'which file is whose. Choose your calculator first.',
  making: 'Making {image}\u2026',
  done: 'Done: the image is ready.',
  done_doubtful: 'Done, with a warning: the image may not hold your calculator\'s pages.',
  failed: 'Failed: no image was made.',
  download: 'Download {image} ({size})',
  needs_dump: 'The {model} needs {dump}: choose a file of that name.',
  needs_dumps: 'The {model} needs {dumps}: choose both files.',
  no_dumps: 'None of your files is a dump of any of these calculators: the list says what ' +
    'each one is.',
  no_dumps_of: 'None of your files is a dump of the {model}: the list says what each one is.',
  files_for_other: 'Your files are dumps of the {owner}, not of the {model}: choose the ' +
    '{owner} as your calculator, above, and make the image again.',
  several_files: 'You chose {count} files that could be {dump}, so none of them was used: choose ' +
    'your dump files again, with only one of them.',
  too_short: 'A dump file must be at least {least} bytes long, and this one is shorter: dump ' +
    'this page from your calculator again.',
  warn_not_program: 'But {dump} is not a calculator file, so the image may not hold your ' +
    'calculator\'s page: dump this page, send it to the computer again, and make the image ' +
    'again.',
  warn_damaged: 'But {dump} is damaged (its checksum is wrong), so the image may not hold your ' +
    'calculator\'s page: dump this page, send it to the computer again, and make the image ' +
    'again.',
  warn_two: 'But {first}, and {second}, so the image may not hold your calculator\'s pages: ' +
    'dump these pages, send them to the computer again, and make the image again.',
  reason_not_program: '{dump} is not a calculator file',
  reason_damaged: '{dump} is damaged (its checksum is wrong)',
  step_find: 'Your browser saves {image} with your downloads (in the Downloads folder, or in ' +
    'your browser\'s list of downloads). If you download it again, the copy may be named ' +
    '{copy}: the emulator can open that copy too.',
  step_find_files_app: 'Your browser saves {image} in the Files app, in Downloads. If you ' +
    'download it again, the copy may be named {copy}: the emulator can open that copy too.',
  step_open: 'Open the file you downloaded in your emulator, as its ROM image.',
  step_model: 'If the emulator asks which calculator the image is for, choose the {model}.',
  step_os: 'Send the {model}\'s operating system upgrade file (.8xu, from Texas Instruments) ' +
    'to the emulator, as you would send it any other file.',
  unreadable: '{file} can no longer be read: it may have changed or moved since it was chosen. ' +
    'Choose it again.',
  stopped: 'The program stopped with an error ({error}). Reload the page and try again; if it ' +
    'happens again, unzip (extract) the whole folder again, then open index.html from it.',
  stopped_download: 'The program stopped with an error ({error}). Reload the page and try ' +
    'again; if it happens again, download the page again and open the new file.',
  no_wasm: 'This browser cannot run the program, as it has no WebAssembly. Open this page in a ' +
    'current Chrome, Edge, Firefox or Safari.',
  missing: {
    one: '{files} is missing from this page\'s folder, so no image can be made. Unzip ' +
      '(extract) the whole folder again, then open index.html from it.',
    other: '{files} are missing from this page\'s folder, so no image can be made. Unzip ' +
      '(extract) the whole folder again, then open index.html from it.',
  },
  damaged_program: 'The program in pageweld-wasm.js could not be loaded: the file may be ' +
    'damaged. Unzip (extract) the whole folder again, then open index.html from it.',
  problem_detail: 'What the browser said',
  offline_kept: 'Your browser has kept this page, so it works offline now (in a private window, ' +
    'only until you close it).',
  offline_cannot: 'This page works only while its server responds: the browser cannot keep it ' +
    'for offline use here. A browser keeps a page only if its address starts with https, and ' +
    'not in a private window.',
  not_kept: 'This page cannot open: its server does not respond, and this browser has not kept ' +
    'it for offline use. Open it again once you are online. If it still does not open, its server ' +
    'may be down: try again later.',
  drop_touch: 'Choose your dump files, all of them at once',
  same_dump: '{files} are the same dump',
  files_hold_model: {
    one: 'Your file holds the {model}\'s memory page, {pages}, so it is used as the {model}\'s ' +
      'dump.',
    other: 'Your files hold the {model}\'s memory pages, {pages}, so they are used as the ' +
      '{model}\'s dumps.',
  },
  how_title: 'How do I get these files?',
  how_dumps: 'Dump files are made with your calculator and a computer: a dump program, run on ' +
    'the calculator, copies each memory page that is needed into a program variable. Then you ' +
    'send those variables to the computer as .8xp files, using the calculator\'s cable and ' +
    'link software.',
} };

if (typeof module === 'object') {
  module.exports = globalThis.pageweld_words.en;
}
