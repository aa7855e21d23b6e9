'use strict';
// Every word that the page says, in Spanish, with the keys of en.js.
globalThis.pageweld_words = { ...globalThis.pageweld_words, es: {
  language_name: 'Español',
  needs_folder: 'Esta página necesita JavaScript y los demás archivos de su carpeta: ' +
    'descomprime (extrae) primero toda la carpeta y luego abre el archivo index.html que ' +
    'contiene.',
  needs_download: 'Esta página está incompleta o dañada, así que no puede funcionar: puede ' +
    'que la descarga se haya interrumpido. Descárgala de nuevo y luego abre el archivo nuevo.',
  javascript_off: 'JavaScript está desactivado en este navegador, y esta página no funciona ' +
    'sin él. Actívalo para esta página o ábrela en otro navegador.',
  page_title: 'pageweld: una imagen ROM a partir de los volcados de tu calculadora',
  app_description: 'Convierte las páginas de memoria volcadas (copiadas) de una TI-83 Plus o ' +
    'TI-84 Plus en la imagen ROM que abre un emulador de calculadora.',
  lead: 'Convierte las páginas de memoria que has volcado (copiado) de tu TI-83 Plus o TI-84 ' +
    'Plus en la imagen ROM que abre un emulador de calculadora.',
  lead_local: 'Todo ocurre en esta página: tus archivos se quedan en tu dispositivo.',
  calculators: 'Esta página sirve para la TI-83 Plus (vendida también como TI-83 Plus.fr y ' +
    'TI-82 Plus), la TI-83 Plus Silver Edition, la TI-84 Plus (vendida también como TI-84 ' +
    'Pocket.fr) y la TI-84 Plus Silver Edition (vendida también como TI-84 Plus Pocket SE); si ' +
    'dudas, los nombres que el programa de volcado dio a tus archivos le dicen a la página ' +
    'cuál tienes. No sirve para la familia TI-84 Plus CE (TI-84 Plus CE, CE-T, Python Edition, ' +
    'TI-83 Premium CE) ni para la TI-84 Plus C Silver Edition, que por dentro son calculadoras ' +
    'distintas, ni para la TI-82 Advanced ni para la TI-84 Plus T, que no pueden ejecutar un ' +
    'programa de volcado. Tampoco sirve para la TI-83 (sin Plus) ni para la TI-82 STATS ' +
    '(vendida también como TI-82 Stats.fr), que no tienen memoria flash que volcar.',
  language: 'Idioma',
  legend_files: '1. Tus archivos de volcado',
  legend_model: '2. Tu calculadora',
  drop: 'Elige tus archivos de volcado, todos a la vez, o suéltalos en cualquier parte de esta ' +
    'página',
  choose_files: 'Elegir archivos',
  box_none: 'Ningún archivo elegido',
  box_count: {
    one: '1 archivo elegido',
    many: '{count} de archivos elegidos',
    other: '{count} archivos elegidos',
  },
  build: 'Crear la imagen',
  start_again: 'Empezar de nuevo',
  outcome: 'Resultado',
  size_mib: '{count}\u00a0MiB',
  size_kib: '{count}\u00a0KiB',
  bytes: {
    one: '{count}\u00a0byte',
    many: '{count}\u00a0de bytes',
    other: '{count}\u00a0bytes',
  },
  and: '{first} y {second}',
  model_reads: 'lee {dumps}, crea {image}',
  model_also: 'vendida también como {names}',

  dump_chosen: '{dump}: elegido ({size})',
  dump_taken_as: '{dump}: elegido ({size}): tu archivo {file} se usa como {dump}',
  dump_held_as: '{dump}: elegido ({size}): tu archivo {file} contiene {variable}, así que se ' +
    'usa como {dump}',
  dump_empty: '{line}, pero está vacío. Vuelve a volcar esta página desde tu calculadora.',
  dump_short: '{line}, pero es demasiado corto (un volcado tiene al menos {least}\u00a0bytes). ' +
    'Vuelve a volcar esta página desde tu calculadora.',
  dump_blank: '{line}, pero su página de memoria está en blanco (el mismo byte en todas ' +
    'partes, como la deja una página borrada o un volcado que falló en la calculadora), así que ' +
    'la imagen no tendría nada de tu calculadora. Vuelve a volcar esta página desde tu ' +
    'calculadora.',
  dump_not_program: '{line}, pero no es un archivo de calculadora: quizá sea una página web u ' +
    'otro archivo guardado con este nombre. Vuelve a volcar esta página de memoria y envíala ' +
    'de nuevo al ordenador.',
  dump_damaged: '{line}, pero está dañado (su suma de comprobación es incorrecta). Vuelve a ' +
    'volcar esta página y envíala de nuevo al ordenador.',
  dump_unreadable: '{line}, pero ya no se puede leer: quizá ha cambiado o se ha movido desde ' +
    'que lo has elegido. Elígelo de nuevo.',
  dump_needed: '{dump}: todavía falta',
  dump_several: '{dump}: {count} de tus archivos podrían serlo, así que no se usa ninguno. ' +
    'Vuelve a elegir tus archivos de volcado (o a soltarlos), con solo uno de estos:',
  dump_several_touch: '{dump}: {count} de tus archivos podrían serlo, así que no se usa ninguno. ' +
    'Vuelve a elegir tus archivos de volcado, con solo uno de estos:',
  candidate: '{file}, modificado el {date}',
  candidate_in_folder: '{file}, modificado el {date}, en la carpeta {folder}',

  zip: '{file}: un archivo zip. Ábrelo, extrae (descomprime) los archivos de volcado que ' +
    'contiene y elígelos.',
  os_upgrade: '{file}: un archivo para actualizar el sistema operativo, no un volcado. Envíalo ' +
    'al emulador cuando hayas abierto la imagen en él.',
  os_upgrade_other: '{file}: un archivo para actualizar el sistema operativo, pero para otra ' +
    'calculadora, no para la {model}.',
  ce_file: '{file}: un archivo de una TI-84 Plus CE o TI-83 Premium CE, que esta página no ' +
    'admite: esas calculadoras necesitan otras imágenes y otros emuladores.',
  color_file: '{file}: un archivo de una TI-84 Plus C Silver Edition, que esta página no ' +
    'admite: esa calculadora necesita otras imágenes y otros emuladores.',
  color_picture: '{file}: un archivo de imagen para calculadoras en color (TI-84 Plus C ' +
    'Silver Edition, TI-84 Plus CE o TI-83 Premium CE), que esta página no admite: esas ' +
    'calculadoras necesitan otras imágenes ROM y otros emuladores.',
  dump_of: '{file}: un volcado de la {owner}',
  dump_of_other: '{file}: no se usa: es un volcado de la {owner}, no de la {model}',
  near_dump_of: '{file}: su nombre es {dump} (un volcado de la {owner}) con algo añadido',
  near_dump_of_other: '{file}: no se usa: su nombre es {dump} (un volcado de la {owner}) con ' +
    'algo añadido',
  not_a_dump: '{file}: no es un volcado de ninguna de estas calculadoras',
  not_a_dump_of: '{file}: no se usa: no es un volcado de la {model}',
  folded: {
    one: '1 archivo más, que no es un volcado',
    many: '{count} de archivos más, que no son volcados',
    other: '{count} archivos más, que no son volcados',
  },
  folder_unread: '{folder}: una carpeta cuyos archivos este navegador no ha podido leer. Abre ' +
    'la carpeta y elige los archivos que contiene.',
  folder_reading: 'Leyendo la carpeta {folder}\u2026',
  files_checking: {
    one: 'Comprobando 1 archivo\u2026',
    many: 'Comprobando {count} de archivos\u2026',
    other: 'Comprobando {count} archivos\u2026',
  },
  replaced: 'Cada elección sustituye a los archivos elegidos antes: elige {dumps} a la vez.',
  replaced_mouse: 'En la ventana de archivos, haz clic en uno, luego mantén pulsada la tecla ' +
    'Ctrl (\u2318 en un Mac) y haz clic en el otro.',
  replaced_touch: 'En la ventana de archivos, mantén pulsado uno, toca después el otro y ' +
    'confirma.',
  model_switched: 'Tus archivos son volcados de la {model}, así que ahora está elegida la ' +
    '{model} en lugar de la {before}.',
  others_not_used: {
    one: '1 archivo más, sin usar',
    many: '{count} de archivos más, sin usar',
    other: '{count} archivos más, sin usar',
  },
  summary_join: '{first}; {second}',

  other_model: 'Elegir otra calculadora',
  choose_model: 'Elige primero tus archivos de volcado: le dicen a la página qué calculadora ' +
    'tienes.',
  choose_model_of: 'Tus archivos son volcados de más de una calculadora ({models}); la lista ' +
    'indica de cuál es cada archivo. Elige primero tu calculadora.',
  making: 'Creando {image}\u2026',
  done: 'Hecho: la imagen está lista.',
  done_doubtful: 'Hecho, con un aviso: puede que la imagen no contenga las páginas de tu ' +
    'calculadora.',
  failed: 'Error: no se ha creado ninguna imagen.',
  download: 'Descargar {image} ({size})',
  needs_dump: 'La {model} necesita {dump}: elige un archivo con ese nombre.',
  needs_dumps: 'La {model} necesita {dumps}: elige los dos archivos.',
  no_dumps: 'Ninguno de tus archivos es un volcado de ninguna de estas calculadoras: la lista ' +
    'indica qué es cada uno.',
  no_dumps_of: 'Ninguno de tus archivos es un volcado de la {model}: la lista indica qué es ' +
    'cada uno.',
  files_for_other: 'Tus archivos son volcados de la {owner}, no de la {model}: elige arriba la ' +
    '{owner} como calculadora y vuelve a crear la imagen.',
  several_files: 'Has elegido {count} archivos que podrían ser {dump}, así que no se ha usado ' +
    'ninguno: vuelve a elegir tus archivos de volcado, con solo uno de ellos.',
  too_short: 'Un archivo de volcado debe tener al menos {least}\u00a0bytes, y este es más ' +
    'corto: vuelve a volcar esta página desde tu calculadora.',
  warn_not_program: 'Pero {dump} no es un archivo de calculadora, así que puede que la imagen ' +
    'no contenga la página de tu calculadora: vuelve a volcar esta página, envíala de nuevo al ' +
    'ordenador y crea la imagen otra vez.',
  warn_damaged: 'Pero {dump} está dañado (su suma de comprobación es incorrecta), así que ' +
    'puede que la imagen no contenga la página de tu calculadora: vuelve a volcar esta página, ' +
    'envíala de nuevo al ordenador y crea la imagen otra vez.',
  warn_two: 'Pero {first}, y {second}, así que puede que la imagen no contenga las páginas de ' +
    'tu calculadora: vuelve a volcar esas páginas, envíalas de nuevo al ordenador y crea la ' +
    'imagen otra vez.',
  reason_not_program: '{dump} no es un archivo de calculadora',
  reason_damaged: '{dump} está dañado (su suma de comprobación es incorrecta)',
  step_find: 'Tu navegador guarda {image} entre tus descargas (en la carpeta Descargas o en la ' +
    'lista de descargas del navegador). Si lo vuelves a descargar, la copia puede llamarse ' +
    '{copy}: el emulador la acepta igual.',
  step_find_files_app: 'Tu navegador guarda {image} en la app Archivos, en Descargas. ' +
    'Si lo vuelves a descargar, la copia puede llamarse {copy}: el emulador la acepta igual.',
  step_open: 'Abre en tu emulador el archivo que has descargado, como imagen ROM.',
  step_model: 'Si el emulador pregunta para qué calculadora es la imagen, elige la {model}.',
  step_os: 'Envía al emulador el archivo para actualizar el sistema operativo de la {model} ' +
    '(.8xu, de Texas Instruments), como le enviarías cualquier otro archivo.',
  unreadable: '{file} ya no se puede leer: quizá ha cambiado o se ha movido desde que lo has ' +
    'elegido. Elígelo de nuevo.',
  stopped: 'El programa se ha detenido por un error ({error}). Vuelve a cargar la página e ' +
    'inténtalo otra vez; si vuelve a pasar, descomprime (extrae) de nuevo toda la carpeta y ' +
    'luego abre el archivo index.html que contiene.',
  stopped_download: 'El programa se ha detenido por un error ({error}). Vuelve a cargar la ' +
    'página e inténtalo otra vez; si vuelve a pasar, descarga de nuevo la página y abre el ' +
    'archivo nuevo.',
  no_wasm: 'Este navegador no puede ejecutar el programa porque no es compatible con ' +
    'WebAssembly. Abre esta página en una versión actual de Chrome, Edge, Firefox o Safari.',
  missing: {
    one: 'Falta {files} en la carpeta de esta página, así que no se puede crear ninguna ' +
      'imagen. Descomprime (extrae) de nuevo toda la carpeta y luego abre el archivo ' +
      'index.html que contiene.',
    many: 'Faltan {files} en la carpeta de esta página, así que no se puede crear ninguna ' +
      'imagen. Descomprime (extrae) de nuevo toda la carpeta y luego abre el archivo ' +
      'index.html que contiene.',
    other: 'Faltan {files} en la carpeta de esta página, así que no se puede crear ninguna ' +
      'imagen. Descomprime (extrae) de nuevo toda la carpeta y luego abre el archivo ' +
      'index.html que contiene.',
  },
  damaged_program: 'No se ha podido cargar el programa de pageweld-wasm.js: quizá el archivo ' +
    'esté dañado. Descomprime (extrae) de nuevo toda la carpeta y luego abre el archivo ' +
    'index.html que contiene.',
  problem_detail: 'Lo que ha indicado el navegador',
  offline_kept: 'Tu navegador ha guardado esta página, así que ahora funciona también sin ' +
    'conexión (en una ventana privada, solo hasta que la cierres).',
  offline_cannot: 'Esta página solo funciona mientras su servidor responda: el navegador no ' +
    'puede guardarla aquí para usarla sin conexión. Un navegador solo guarda una página si su ' +
    'dirección empieza por https, y no en una ventana privada.',
  not_kept: 'Esta página no puede abrirse: su servidor no responde y este navegador no la ha ' +
    'guardado para usarla sin conexión. Vuelve a abrirla cuando tengas conexión. Si sigue sin ' +
    'abrirse, puede que su servidor esté caído: inténtalo más tarde.',
  drop_touch: 'Elige tus archivos de volcado, todos a la vez',
  same_dump: '{files} son el mismo volcado',
  files_hold_model: {
    one: 'Tu archivo contiene la página de memoria de la {model}, {pages}, así que se usa como ' +
      'volcado de la {model}.',
    many: 'Tus archivos contienen las páginas de memoria de la {model}, {pages}, así que se ' +
      'usan como volcados de la {model}.',
    other: 'Tus archivos contienen las páginas de memoria de la {model}, {pages}, así que se ' +
      'usan como volcados de la {model}.',
  },
  how_title: '¿Cómo consigo estos archivos?',
  how_dumps: 'Los archivos de volcado se crean con tu calculadora y un ordenador: un programa ' +
    'de volcado, ejecutado en la calculadora, copia cada página de memoria necesaria en una ' +
    'variable de programa. Después envías esas variables al ordenador como archivos .8xp, con ' +
    'el cable de la calculadora y un software de enlace.',
} };

if (typeof module === 'object') {
  module.exports = globalThis.pageweld_words.es;
}
