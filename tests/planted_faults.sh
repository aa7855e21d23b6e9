#!/usr/bin/env bash
# Usage: tests/planted_faults.sh
# Plants each fault of the table below, one at a time, into a scratch copy of
# the checkout, rebuilds the dev build there and runs its tests of the tool
# or of the page's code (the labels "tool" and "page": not those of the
# manual page, the install or the package, which no fault here can reach;
# for a fault of the page's update step, only its own tests, page_update,
# of the served page's worker or of the build's makers of the page's files,
# only the tests of what they make, page_served and page_build; and of the
# program's loader, only its own test, program_loader; of the Node.js
# command, the tests of the tool, among them the end-to-end suite on it).
# Each fault is a wrong result that a user would suffer, so the tests must
# fail: the fault is "caught". The
# copy's own build tree is the base that each fault rebuilds on (a build
# tree is bound to its sources' path, so the checkout's cannot serve), and
# its tests must pass before any fault is planted. The check fails when a fault survives, when a fault's
# text no longer stands exactly once in its file (keep the table in step with
# the code), when a planted fault does not build, or when the tests' report
# of a fault is longer than 1 MB.
set -euo pipefail
cd "$(dirname "$0")/.."

# FILE, the text to find (exactly once), what replaces it, and what a user
# would suffer.
faults=()
fault() { faults+=("$1" "$2" "$3" "$4"); }

fault src/dump_reader.h 'dump_page_offset = 74;' 'dump_page_offset = 75;' \
  'each dumped page is taken one byte late'
fault src/page.h 'page_size = 16384;' 'page_size = 16000;' \
  'pages and images of the wrong size'
fault src/layout.cc '"D83BE2.8xp", 31, 0}' '"D83BE2.8xp", 30, 0}' \
  'a TI-83 Plus image one page short'
fault src/layout.cc '"D84BE2.8xp", 47, 15}' '"D84BE2.8xp", 47, 14}' \
  'a TI-84 Plus image with its second page one page early'
fault src/layout.cc '"D84SE2.8xp", 111, 15}' '"D84SE2.8xp", 112, 15}' \
  'a TI-84 Plus Silver Edition image one page too long'
fault src/layout.cc '"D84SE2.8xp"' '"D84SE2.8XP"' \
  'the second dump of the TI-84 Plus Silver Edition looked for under another name'
fault src/layout.cc 'static_cast<char>(0xFF)' 'static_cast<char>(0xFE)' \
  'erased pages that are not erased'
fault src/layout.cc '(!write_page(image, *first_page) ||' \
  '(!write_page(image, second_page) ||' \
  'the second page in place of the first'
fault src/layout.cc $'if (!write_page(image, erased_page)) {\n      return false;' \
  $'if (!write_page(image, erased_page)) {\n      continue;' \
  'writes going on after a full disk refused one, with a gap in the image'
fault src/dump_reader.cc ' == buffer.size();' ' > 0;' \
  'a dump too short to hold its page taken as good'
fault src/pageweld.cc 'std::strlen(argv[1]) == 2' 'std::strlen(argv[1]) >= 2' \
  'a longer argument such as -zz taken for an option'
fault src/pageweld.cc 'std::fopen(image_file_name, "wb")' \
  'std::fopen(image_file_name, "ab")' \
  'an earlier image kept, the new one appended to it'
fault src/pageweld.cc '!filled.written || !closed) {' \
  '!filled.written || (closed && !closed)) {' \
  'a failing close, which may lose the end of the image, reported as success'
fault src/pageweld.cc '" for reading.\n");' '" for reading\n");' \
  'a message that is not the one documented'
fault src/pageweld.cc 'say(stdout, "", image_file_name,' 'say(stderr, "", image_file_name,' \
  'the success line on standard error'
fault src/pageweld.cc $'"\\n");\n    return 1;\n  }\n  say(stdout' \
  $'"\\n");\n    return 0;\n  }\n  say(stdout' \
  'a failed write that exits with status 0'
fault src/pageweld.cc 'line.size() - 1 - std::strlen(line.data())' 'line.size() - 50' \
  'a line cut short'
fault src/pageweld.cc '_IONBF' '_IOFBF' \
  "pages split or merged into writes of the buffer's size"
fault src/pageweld.cc '(SIGPIPE, SIG_IGN)' '(SIGPIPE, SIG_DFL)' \
  'the tool killed, with no status, when what reads its output has gone'
fault src/pageweld.cc 'const bool closed = std::fclose(image) == 0;' 'const bool closed = true;' \
  'the image left open as the line is said, which then goes into the image when standard error was closed'
# The page's faults, which its tests under Node.js (the label "page") must
# catch.
fault web/update.js '        if (event.run !== state.build_run) {' '        if (false) {' \
  'the outcome of a build dropped by a change still shown'
fault web/update.js 'next = { ...next, build_run: next.build_run + 1, outcome: null, image_url: null,' \
  'next = { ...next, build_run: next.build_run + 1,' \
  'the image still offered after a change of model or files'
fault web/update.js 'const by_files = rules.model_by_files(state.files);' 'const by_files = null;' \
  'the model not chosen by the files given'
fault web/update.js "    model_chosen: ['build', " '    model_chosen: [' \
  'a build not dropped when another model is chosen'
fault web/update.js "? { ...given, check: 'unreadable' } : given));" '? given : given));' \
  'a dump changed since it was checked still listed as chosen'
fault web/update.js "    files_chosen: ['build', 'files', 'switched_from'," "    files_chosen: ['build', 'files'," \
  'the note that the files changed the model left on screen after a new choice'
fault web/update.js $'function take_dumps(rules, state, event) {\n    if (event.run !== state.build_run) {' \
  $'function take_dumps(rules, state, event) {\n    if (false) {' \
  'the program run, for nothing, for a build that a change has dropped'
fault web/update.js '    if (state.files.length === 0) {' '    if (false) {' \
  'a build with no file given sending the student to the calculators, which the files would name'
fault web/update.js "    folders_dropped: ['build', 'files'," "    folders_dropped: ['files'," \
  'a dropped folder leaving the image shown, and a build under way, of the files before'
fault web/update.js '{ ...state, ...state.provisional,' '{ ...state,' \
  'the calculator that the files named as dumps gave left chosen where all the files read name none'
fault web/update.js '    if (state.model !== null && checking(rules, state)) {' '    if (false) {' \
  'an image made before every file given is read, from a list that is not yet what it will say'
fault web/update.js 'size: named ? file.size : null' 'size: file.size' \
  "a big folder's dumps listed only once the browser has given every file's size, seconds in Chromium"
fault web/rules/lines.js 'const checked = others.filter((file) => !unchecked(file));' \
  'const checked = others;' \
  'files said to be no dump before they are read'
fault web/rules/files.js 'head.subarray(program_reads - page_size, program_reads)' \
  'head.subarray(program_reads - page_size + 1, program_reads)' \
  'a good dump whose page differs only in its first byte said to be blank'
fault web/view.js 'dumps.disabled = state.problem !== null;' 'dumps.disabled = false;' \
  'files can be chosen when the program cannot run'
fault web/update.js "        return { state, effects: [{ kind: 'clear_file_box' }] };" \
  '        return { state, effects: [] };' \
  'the same files chosen again, dumped again meanwhile, not taken as they are now'
fault web/view.js $'        download.hidden = true;\n        download.removeAttribute(\'href\');' \
  "        download.removeAttribute('href');" \
  'a download link left shown, leading nowhere, after a change'
fault web/app.js '  if (dumps.files.length > 0) {' '  if (false) {' \
  'the files a browser restored into the file box not taken'
fault web/effects.js 'bytes.some((byte, i) => byte !== checked[i])) {' 'false) {' \
  'a dump changed on disk since it was checked used as it is now'
fault web/view.js "    model_list.querySelectorAll('label.model').forEach((label) => label.remove());" '' \
  'a page saved as it stood showing its models twice when opened again'
fault web/app.js 'program.load(rules, one_file)' 'program.load(rules)' \
  'the page as one file saying to unzip a folder when its program cannot load'
fault web/view.js "manifest_link.setAttribute('href', manifest);" "manifest_link.setAttribute('src', manifest);" \
  'the app installed from the page named in English whatever its language'
fault web/view.js "list: [...speaking, 'model', " 'list: [...speaking, ' \
  'the list left as it was drawn for the calculator chosen before'
fault web/view.js 'const next = settled ? model_list : model_list.nextElementSibling;' \
  'const next = model_list.nextElementSibling;' \
  'the button left after the calculators where the files chose one, far down a phone'
fault cmake/one_file_page.js "html = html.replace('</body>'," "html = html.replace('</head>'," \
  'the page as one file running its scripts before the page they draw'
fault cmake/one_file_page.js 'const without_style_comments = (text) => text.replace(' \
  'const without_style_comments = (text) => text || text.replace(' \
  'the page as one file cut short at 1 % a blank page, its head grown by the comments of its style'
fault cmake/served_folder.js 'const joined = scripts.map(' 'const joined = scripts.slice(1).map(' \
  "the served folder without the first of the page's scripts"
fault cmake/service_worker.js '.update(bytes);' ';' \
  'the served page keeping old files after new ones of the same size'
fault web/worker.js "{ cache: 'reload', signal: waited.signal }" '{ signal: waited.signal }' \
  "the served page showing the browser's old copy of a new release for days"
fault web/worker.js "{ cache: 'reload', signal: waited.signal }" "{ cache: 'no-cache', signal: waited.signal }" \
  "a release dated older than the one before never reaching students behind Python's server"
fault web/worker.js 'return new Response(await response.arrayBuffer(), { status, statusText, headers });' \
  'return response;' \
  'a blank tab while the server stalls mid-answer'
fault web/worker.js 'release === null || release.version === cache_version' \
  'release === null || release.version !== cache_version' \
  "the server's other version shown as the kept one's on a visit online"
fault web/worker.js '  self.registration.update().catch(() => {});' '' \
  "a release behind Python's server shown but never kept"
fault web/worker.js "fetch(request).catch(nothing_kept)" 'fetch(request)' \
  "the browser's words for a worker's error where nothing is kept and the server is down"
fault web/worker.js ': fetch(request);' \
  ': fetch(request).then(async (got) => (await caches.open(cache_name)).put(request.url, got.clone()).then(() => got));' \
  "a file outside the page's list kept with its version, and answered offline"
fault web/worker.js '!== sha256) {' "=== 'never') {" \
  'a release copied halfway onto the server kept as a whole version'
fault web/worker.js 'const prefix = `pageweld ${scope} `;' "const prefix = 'pageweld ';" \
  "a copy of the page in another folder losing its kept files at this one's update"
fault web/worker.js '}, server_time_limit_ms);' '}, 1e9);' \
  'a blank tab while the server takes the connection and never answers'
fault web/worker.js "request.mode === 'navigate' || last_check" "request.mode === 'navigation' || last_check" \
  'a release unseen at a reload within seconds of the last visit'
fault web/worker.js "    address.search = '';" '' \
  'the kept page refused offline at an address with a query, as a shared link has'
fault web/worker.js 'return new Map(await checked_files(release.files, release.version));' \
  'return new Map(await Promise.all(Object.keys(release.files).map(async (file) => [new URL(file, scope).href, await ask_server(new URL(file, scope).href)])));' \
  "a broken upload of a new release shown in place of the page kept"
fault web/worker.js 'done(nothing_kept()), server_time_limit_ms);' 'done(nothing_kept()), 1e9);' \
  'a blank tab while the server hangs and nothing is kept'
fault web/worker.js '      event.waitUntil(keep_whole_again().catch(() => {}));' '' \
  'files that the browser let go never kept again, though the server answers'
fault web/worker.js '      event.waitUntil(other_release().catch(() => {}));' '' \
  'a release held back for the seconds after one unanswered visit'
fault web/worker.js "  headers.set('Cache-Control', 'no-cache');" '' \
  'a new release unseen for days at the next visits in the same tab in WebKit'
fault web/offline.js "(whole ? 'kept' : null)" "'kept'" \
  'the page said to be kept where the browser has let its files go'
# The program's loader, whose own test must catch them.
fault wasm/wasi.js 'truncate: (open_flags & oflags.trunc) !== 0,' 'truncate: false,' \
  "an earlier, longer image's end left after the new image by the Node.js command"
fault wasm/wasi.js 'write: (rights & right.fd_write) !== 0n,' 'write: false,' \
  'no image written on the page: the image opened for reading only'
fault wasm/wasi.js 'throw new program_exit(status);' 'throw new program_exit(0);' \
  'a failure reported as a success, with no image'
fault wasm/wasi.js 'return bytes_at(...given[0]);' 'return new Uint8Array(given[0][1]);' \
  'an image of zeros: the bytes of every page lost on their way to the file'
fault wasm/wasi.js 'Math.min(target.length, entry.length - position)' 'target.length' \
  'a dump too short to hold its page taken as good on the page'
# The Node.js command's driver and its maker, which the end-to-end suite,
# run on the command (label "tool"), must catch.
fault wasm/node_main.js 'moved(fs.writeSync(' '(fs.writeSync(' \
  "the Node.js command writing every page of the image over the one before"
fault wasm/node_main.js 'process.exitCode = start(' 'start(' \
  'the Node.js command ending every failure with status 0'
fault wasm/node_main.js 'positioned || stats.isCharacterDevice() || ' 'positioned || ' \
  'a dump that is a device refused by the Node.js command, which the tool reads'
fault wasm/make_command.js '`#!/usr/bin/env node\n${' '`${' \
  'the installed Node.js command not run by node'
fault wasm/make_command.js 'fs.chmodSync(output, 0o755);' 'fs.chmodSync(output, 0o644);' \
  'the installed Node.js command not executable'
# Left out, since they change nothing that a user can observe:
# - ignoring a failed seek in the dump reader: a regular file's read
#   position is always set, and the tool reads only those;
# - dropping the b of the streams' modes: on Linux, where these tests run,
#   text and binary streams are alike (the windows-x86_64 tests run the tool
#   where they are not);
# - filling the erased page once instead of before every run of erased
#   pages: nothing else writes to it.

report_limit=$((1000 * 1000))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/pageweld
mkdir "$copy"
git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents -t "$copy"

# The page's tests under Node.js need the packages installed in the
# checkout (npm ci --prefix tests/web).
if [ -d tests/web/node_modules ]; then
  ln -s "$PWD/tests/web/node_modules" "$copy/tests/web/node_modules"
fi

# tests NAME CHOICE...: builds the copy and runs the tests that ctest's
# CHOICE picks (--label-regex or --tests-regex and its pattern); the report
# goes to NAME.log. Returns 0 when the tests pass, 1 when they fail, 2 when
# it does not build.
tests() {
  local log=$scratch/$1.log
  shift
  (cd "$copy" && cmake --build --preset dev) >"$log" 2>&1 || return 2
  (cd "$copy" && ctest --preset dev "$@" --parallel "$(nproc)") \
    >"$log" 2>&1 || return 1
}

echo "== building the unchanged copy"
# The benchmark tests nothing.
(cd "$copy" && cmake --preset dev -DPAGEWELD_BENCHMARKS=OFF) >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; exit 1; }
if ! tests unchanged --label-regex '^(tool|page)$'; then
  cat "$scratch/unchanged.log"
  echo "the tests fail without a planted fault"
  exit 1
fi

problems=0
for ((i = 0; i < ${#faults[@]}; i += 4)); do
  file=${faults[i]} find=${faults[i + 1]} replace=${faults[i + 2]}
  what=${faults[i + 3]}
  original=$(cat "$copy/$file"; printf x)
  original=${original%x}
  rest=${original//"$find"/}
  if (((${#original} - ${#rest}) != ${#find})); then
    echo "NO MATCH  $file: the fault's text does not stand exactly once: $what"
    problems=$((problems + 1))
    continue
  fi
  printf '%s' "${original/"$find"/"$replace"}" >"$copy/$file"
  # A fault of the page's code is the page's tests' to catch; one of its
  # update step, the step's own tables', and one of the served page's
  # worker or of the build's makers of the page's files, the tests of the
  # files they make: each must catch it alone.
  chosen=(--label-regex '^tool$')
  case $file in
    web/update.js) chosen=(--tests-regex '^page_update$') ;;
    web/worker.js | cmake/*.js) chosen=(--tests-regex '^page_(served|build)$') ;;
    wasm/wasi.js) chosen=(--tests-regex '^program_loader$') ;;
    web/*) chosen=(--label-regex '^page$') ;;
  esac
  status=0
  tests fault "${chosen[@]}" || status=$?
  printf '%s' "$original" >"$copy/$file"
  size=$(wc -c <"$scratch/fault.log")
  case $status in
    0) echo "SURVIVED  $file: $what"; problems=$((problems + 1)) ;;
    2) echo "NO BUILD  $file: $what"; problems=$((problems + 1)) ;;
    *)
      if ((size > report_limit)); then
        echo "TOO LONG  $file: $what: the tests' report is $size bytes"
        problems=$((problems + 1))
      else
        echo "caught    $file: $what ($size bytes of report)"
      fi
      ;;
  esac
done

count=$((${#faults[@]} / 4))
if ((problems)); then
  echo "planted faults: $problems of $count not caught as they should be"
  exit 1
fi
echo "planted faults: all $count caught"
