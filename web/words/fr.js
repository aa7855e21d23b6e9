'use strict';
// Every word that the page says, in French, with the keys of en.js.
// French puts a no-break space (\u00a0) before : ; ? and !.
globalThis.pageweld_words = { ...globalThis.pageweld_words, fr: {
  language_name: 'Français',
  needs_folder: 'Cette page a besoin de JavaScript et des autres fichiers de son ' +
    'dossier\u00a0: décompresse (extrais) d\'abord tout le dossier, puis ouvre le fichier ' +
    'index.html qu\'il contient.',
  needs_download: 'Cette page est incomplète ou corrompue et ne peut donc pas ' +
    'fonctionner\u00a0: son téléchargement a peut-être été interrompu. Télécharge-la de ' +
    'nouveau, puis ouvre le nouveau fichier.',
  javascript_off: 'JavaScript est désactivé dans ce navigateur, et cette page ne peut pas ' +
    'fonctionner sans JavaScript. Active-le pour cette page, ou ouvre la page dans un autre ' +
    'navigateur.',
  page_title: 'pageweld\u00a0: une image ROM à partir des dumps de ta calculatrice',
  app_description: 'Transforme les pages mémoire copiées (dumpées) depuis une TI-83 Plus ou ' +
    'une TI-84 Plus en image ROM, le fichier qu\'ouvre un émulateur de calculatrice.',
  lead: 'Transforme les pages mémoire que tu as copiées (dumpées) depuis ta TI-83 Plus ou ' +
    'TI-84 Plus en image ROM, le fichier qu\'ouvre un émulateur de calculatrice.',
  lead_local: 'Tout se passe sur cette page\u00a0: tes fichiers restent sur ton appareil.',
  calculators: 'Cette page est faite pour la TI-83 Plus (vendue aussi sous les noms TI-83 ' +
    'Plus.fr et TI-82 Plus), la TI-83 Plus Silver Edition, la TI-84 Plus (vendue aussi sous ' +
    'le nom TI-84 Pocket.fr) et la TI-84 Plus Silver Edition (vendue aussi sous le nom TI-84 ' +
    'Plus Pocket SE)\u00a0; en cas de doute, les noms que le programme de dump a donnés à tes ' +
    'fichiers indiquent à la page laquelle tu as. Elle n\'est pas faite pour la famille TI-84 ' +
    'Plus CE (TI-84 Plus CE, CE-T, Python Edition, TI-83 Premium CE) ni pour la TI-84 Plus C ' +
    'Silver Edition, qui sont des calculatrices différentes à l\'intérieur, ni pour la TI-82 ' +
    'Advanced ni pour la TI-84 Plus T, qui ne peuvent pas lancer de programme de dump. Elle ' +
    'n\'est pas faite non plus pour la TI-83 (sans Plus) ni pour la TI-82 STATS (vendue aussi ' +
    'sous le nom TI-82 Stats.fr), qui n\'ont pas de mémoire flash à copier.',
  language: 'Langue',
  legend_files: '1. Tes fichiers de dump',
  legend_model: '2. Ta calculatrice',
  drop: 'Choisis tes fichiers de dump, tous en même temps, ou dépose-les n\'importe où sur ' +
    'cette page',
  choose_files: 'Choisir des fichiers',
  box_none: 'Aucun fichier choisi',
  box_count: {
    one: '{count} fichier choisi',
    many: '{count} de fichiers choisis',
    other: '{count} fichiers choisis',
  },
  build: 'Créer l\'image',
  start_again: 'Recom\u00admencer',
  outcome: 'Résultat',
  size_mib: '{count}\u00a0Mio',
  size_kib: '{count}\u00a0Kio',
  bytes: {
    one: '{count}\u00a0octet',
    many: '{count}\u00a0d\'octets',
    other: '{count}\u00a0octets',
  },
  and: '{first} et {second}',
  model_reads: 'lit {dumps}, crée {image}',
  model_also: 'appelée aussi {names}',

  dump_chosen: '{dump}\u00a0: choisi ({size})',
  dump_taken_as: '{dump}\u00a0: choisi ({size})\u00a0: ton fichier {file} est utilisé comme ' +
    '{dump}',
  dump_held_as: '{dump}\u00a0: choisi ({size})\u00a0: ton fichier {file} contient {variable}, ' +
    'donc il est utilisé comme {dump}',
  dump_empty: '{line}, mais il est vide. Refais le dump de cette page depuis ta calculatrice.',
  dump_short: '{line}, mais il est trop court (un dump fait au moins {least}\u00a0octets). ' +
    'Refais le dump de cette page depuis ta calculatrice.',
  dump_blank: '{line}, mais sa page mémoire est vierge (le même octet partout, comme le laisse ' +
    'une page effacée ou un dump qui a échoué sur la calculatrice)\u00a0: l\'image ne ' +
    'contiendrait rien de ta calculatrice. Refais le dump de cette page depuis ta calculatrice.',
  dump_not_program: '{line}, mais ce n\'est pas un fichier de calculatrice\u00a0: c\'est ' +
    'peut-être une page web ou un autre fichier enregistré sous ce nom. Refais le dump de ' +
    'cette page mémoire et envoie-le de nouveau à l\'ordinateur.',
  dump_damaged: '{line}, mais il est corrompu (sa somme de contrôle est incorrecte). Refais le ' +
    'dump de cette page et envoie-le de nouveau à l\'ordinateur.',
  dump_unreadable: '{line}, mais il ne peut plus être lu\u00a0: il a peut-être changé ou été ' +
    'déplacé depuis que tu l\'as choisi. Choisis-le de nouveau.',
  dump_needed: '{dump}\u00a0: encore à choisir',
  dump_several: '{dump}\u00a0: {count} de tes fichiers pourraient correspondre, donc aucun ' +
    'n\'est utilisé. Choisis de nouveau tes fichiers de dump (ou dépose-les de nouveau), avec un ' +
    'seul de ceux-ci\u00a0:',
  dump_several_touch: '{dump}\u00a0: {count} de tes fichiers pourraient correspondre, donc aucun ' +
    'n\'est utilisé. Choisis de nouveau tes fichiers de dump, avec un seul de ceux-ci\u00a0:',
  candidate: '{file}, modifié le {date}',
  candidate_in_folder: '{file}, modifié le {date}, dans le dossier {folder}',

  zip: '{file}\u00a0: un fichier zip. Ouvre-le, extrais (décompresse) les fichiers de dump ' +
    'qu\'il contient et choisis-les.',
  os_upgrade: '{file}\u00a0: un fichier de mise à jour du système d\'exploitation, pas un ' +
    'dump. Envoie-le à l\'émulateur une fois que tu y as ouvert l\'image.',
  os_upgrade_other: '{file}\u00a0: un fichier de mise à jour du système d\'exploitation pour ' +
    'une autre calculatrice, pas pour la {model}.',
  ce_file: '{file}\u00a0: un fichier de TI-84 Plus CE ou de TI-83 Premium CE, que cette page ' +
    'ne prend pas en charge\u00a0: ces calculatrices ont besoin d\'autres images et d\'autres ' +
    'émulateurs.',
  color_file: '{file}\u00a0: un fichier de TI-84 Plus C Silver Edition, que cette page ne ' +
    'prend pas en charge\u00a0: cette calculatrice a besoin d\'autres images et d\'autres ' +
    'émulateurs.',
  color_picture: '{file}\u00a0: un fichier image pour calculatrice couleur (TI-84 Plus C ' +
    'Silver Edition, TI-84 Plus CE ou TI-83 Premium CE), que cette page ne prend pas en ' +
    'charge\u00a0: ces calculatrices ont besoin d\'autres images ROM et d\'autres émulateurs.',
  dump_of: '{file}\u00a0: un dump de la {owner}',
  dump_of_other: '{file}\u00a0: non utilisé\u00a0: c\'est un dump de la {owner}, pas de la ' +
    '{model}',
  near_dump_of: '{file}\u00a0: son nom est {dump} (un dump de la {owner}) avec un ajout',
  near_dump_of_other: '{file}\u00a0: non utilisé\u00a0: son nom est {dump} (un dump de la ' +
    '{owner}) avec un ajout',
  not_a_dump: '{file}\u00a0: ce n\'est un dump d\'aucune de ces calculatrices',
  not_a_dump_of: '{file}\u00a0: non utilisé\u00a0: ce n\'est pas un dump de la {model}',
  folded: {
    one: '1 autre fichier, pas un dump',
    many: '{count} d\'autres fichiers, pas des dumps',
    other: '{count} autres fichiers, pas des dumps',
  },
  folder_unread: '{folder}\u00a0: un dossier dont ce navigateur n\'a pas pu lire les fichiers. ' +
    'Ouvre le dossier et choisis les fichiers qu\'il contient.',
  folder_reading: 'Lecture du dossier {folder}\u2026',
  files_checking: {
    one: 'Vérification de {count} fichier\u2026',
    many: 'Vérification de {count} de fichiers\u2026',
    other: 'Vérification de {count} fichiers\u2026',
  },
  replaced: 'Chaque choix remplace les fichiers choisis auparavant\u00a0: choisis {dumps} en ' +
    'même temps.',
  replaced_mouse: 'Dans la fenêtre des fichiers, clique sur l\'un, puis maintiens la touche ' +
    'Ctrl (\u2318 sur un Mac) enfoncée et clique sur l\'autre.',
  replaced_touch: 'Dans la fenêtre des fichiers, appuie longuement sur l\'un, touche ensuite ' +
    'l\'autre, puis valide.',
  model_switched: 'Tes fichiers sont des dumps de la {model}, donc la {model} est maintenant ' +
    'choisie à la place de la {before}.',
  others_not_used: {
    one: '1 autre fichier, non utilisé',
    many: '{count} d\'autres fichiers, non utilisés',
    other: '{count} autres fichiers, non utilisés',
  },
  summary_join: '{first}\u00a0; {second}',

  other_model: 'Choisir une autre calculatrice',
  choose_model: 'Choisis d\'abord tes fichiers de dump\u00a0: ils indiquent à la page quelle ' +
    'calculatrice tu as.',
  choose_model_of: 'Tes fichiers sont des dumps de plusieurs calculatrices ({models})\u00a0; ' +
    'la liste indique de quelle calculatrice est chaque fichier. Choisis d\'abord ta ' +
    'calculatrice.',
  making: 'Création de {image}\u2026',
  done: 'Terminé\u00a0: l\'image est prête.',
  done_doubtful: 'Terminé, avec un avertissement\u00a0: l\'image ne contient peut-être pas les ' +
    'pages de ta calculatrice.',
  failed: 'Échec\u00a0: aucune image n\'a été créée.',
  download: 'Télécharger {image} ({size})',
  needs_dump: 'La {model} a besoin de {dump}\u00a0: choisis un fichier de ce nom.',
  needs_dumps: 'La {model} a besoin de {dumps}\u00a0: choisis les deux fichiers.',
  no_dumps: 'Aucun de tes fichiers n\'est un dump de l\'une de ces calculatrices\u00a0: la liste ' +
    'indique ce qu\'est chacun d\'eux.',
  no_dumps_of: 'Aucun de tes fichiers n\'est un dump de la {model}\u00a0: la liste indique ce ' +
    'qu\'est chacun d\'eux.',
  files_for_other: 'Tes fichiers sont des dumps de la {owner}, pas de la {model}\u00a0: ' +
    'choisis la {owner} comme calculatrice, plus haut, puis recrée l\'image.',
  several_files: 'Tu as choisi {count} fichiers qui pourraient être {dump}, donc aucun n\'a été ' +
    'utilisé\u00a0: choisis de nouveau tes fichiers de dump, avec un seul d\'entre eux.',
  too_short: 'Un fichier de dump doit faire au moins {least}\u00a0octets, et celui-ci est plus ' +
    'court\u00a0: refais le dump de cette page depuis ta calculatrice.',
  warn_not_program: 'Mais {dump} n\'est pas un fichier de calculatrice, donc l\'image ne ' +
    'contient peut-être pas la page de ta calculatrice\u00a0: refais le dump de cette page, ' +
    'envoie-le de nouveau à l\'ordinateur et recrée l\'image.',
  warn_damaged: 'Mais {dump} est corrompu (sa somme de contrôle est incorrecte), donc l\'image ' +
    'ne contient peut-être pas la page de ta calculatrice\u00a0: refais le dump de cette page, ' +
    'envoie-le de nouveau à l\'ordinateur et recrée l\'image.',
  warn_two: 'Mais {first}, et {second}, donc l\'image ne contient peut-être pas les pages de ' +
    'ta calculatrice\u00a0: refais le dump de ces pages, envoie-les de nouveau à l\'ordinateur ' +
    'et recrée l\'image.',
  reason_not_program: '{dump} n\'est pas un fichier de calculatrice',
  reason_damaged: '{dump} est corrompu (sa somme de contrôle est incorrecte)',
  step_find: 'Ton navigateur enregistre {image} parmi tes téléchargements (dans le dossier ' +
    'Télé\u00adchargements, ou dans la liste des téléchargements de ton navigateur). Si tu le ' +
    'télécharges de nouveau, la copie peut s\'appeler {copy}\u00a0: l\'émulateur l\'accepte ' +
    'aussi.',
  step_find_files_app: 'Ton navigateur enregistre {image} dans l\'app Fichiers, dans ' +
    'Télé\u00adchargements. Si tu le télécharges de nouveau, la copie peut s\'appeler ' +
    '{copy}\u00a0: l\'émulateur l\'accepte aussi.',
  step_open: 'Dans ton émulateur, ouvre le fichier téléchargé en tant qu\'image ROM.',
  step_model: 'Si l\'émulateur demande pour quelle calculatrice est l\'image, choisis la ' +
    '{model}.',
  step_os: 'Envoie à l\'émulateur le fichier de mise à jour du système d\'exploitation de la ' +
    '{model} (.8xu, de Texas Instruments), comme tu lui enverrais n\'importe quel autre ' +
    'fichier.',
  unreadable: '{file} ne peut plus être lu\u00a0: il a peut-être changé ou été déplacé depuis ' +
    'que tu l\'as choisi. Choisis-le de nouveau.',
  stopped: 'Le programme s\'est arrêté sur une erreur ({error}). Recharge la page et ' +
    'réessaie\u00a0; si cela se reproduit, décompresse (extrais) de nouveau tout le dossier, ' +
    'puis ouvre le fichier index.html qu\'il contient.',
  stopped_download: 'Le programme s\'est arrêté sur une erreur ({error}). Recharge la page et ' +
    'réessaie\u00a0; si cela se reproduit, télécharge de nouveau la page et ouvre le nouveau ' +
    'fichier.',
  no_wasm: 'Ce navigateur ne peut pas lancer le programme, car il ne prend pas en charge ' +
    'WebAssembly. Ouvre cette page dans une version récente de Chrome, Edge, Firefox ou Safari.',
  missing: {
    one: '{files} manque dans le dossier de cette page, donc aucune image ne peut être ' +
      'créée. Décompresse (extrais) de nouveau tout le dossier, puis ouvre le fichier index.html ' +
      'qu\'il contient.',
    many: '{files} manquent dans le dossier de cette page, donc aucune image ne peut ' +
      'être créée. Décompresse (extrais) de nouveau tout le dossier, puis ouvre le fichier ' +
      'index.html qu\'il contient.',
    other: '{files} manquent dans le dossier de cette page, donc aucune image ne peut ' +
      'être créée. Décompresse (extrais) de nouveau tout le dossier, puis ouvre le fichier ' +
      'index.html qu\'il contient.',
  },
  damaged_program: 'Le programme de pageweld-wasm.js n\'a pas pu être chargé\u00a0: le fichier ' +
    'est peut-être corrompu. Décompresse (extrais) de nouveau tout le dossier, puis ouvre le ' +
    'fichier index.html qu\'il contient.',
  problem_detail: 'Ce qu\'a signalé le navigateur',
  offline_kept: 'Ton navigateur a gardé cette page\u00a0: elle fonctionne maintenant aussi hors ' +
    'ligne (en navigation privée, seulement jusqu\'à ce que tu fermes la fenêtre).',
  offline_cannot: 'Cette page ne fonctionne que tant que son serveur répond\u00a0: le navigateur ne ' +
    'peut pas la garder ici pour un usage hors ligne. Un navigateur ne garde une page que si ' +
    'son adresse commence par https, et pas en navigation privée.',
  not_kept: 'Cette page ne peut pas s\'ouvrir\u00a0: son serveur ne répond pas, et ce navigateur ' +
    'ne l\'a pas gardée pour un usage hors ligne. Ouvre-la de nouveau quand tu seras en ligne. Si ' +
    'elle ne s\'ouvre toujours pas, son serveur est peut-être en panne\u00a0: réessaie plus tard.',
  drop_touch: 'Choisis tes fichiers de dump, tous en même temps',
  same_dump: '{files} sont le même dump',
  files_hold_model: {
    one: 'Ton fichier contient la page mémoire de la {model}, {pages}, donc il est utilisé ' +
      'comme dump de la {model}.',
    many: 'Tes fichiers contiennent les pages mémoire de la {model}, {pages}, donc ils sont ' +
      'utilisés comme dumps de la {model}.',
    other: 'Tes fichiers contiennent les pages mémoire de la {model}, {pages}, donc ils sont ' +
      'utilisés comme dumps de la {model}.',
  },
  how_title: 'Comment obtenir ces fichiers\u00a0?',
  how_dumps: 'Les fichiers de dump se font avec ta calculatrice et un ordinateur\u00a0: un ' +
    'programme de dump, lancé sur la calculatrice, copie chaque page mémoire nécessaire dans ' +
    'une variable de programme. Ensuite, tu envoies ces variables à l\'ordinateur sous forme ' +
    'de fichiers .8xp, avec le câble de la calculatrice et un logiciel de liaison.',
} };

if (typeof module === 'object') {
  module.exports = globalThis.pageweld_words.fr;
}
