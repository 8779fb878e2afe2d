#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""The web site's files made from templates: the one writer of their HTML,
JSON and JavaScript, each value written by the json module where it is JSON
or JavaScript.

    site.py pages <folder> [<program>...]
        for each program <program>.html from program.html.in; index.html with
        a section per program from index_section.html.in; site.webmanifest,
        which names the programs as shortcuts; all from each program's
        program.json. The programs are TRIO_PROGRAMS (scripts/programs.sh)
        unless given. Prints what the build needs of them as one JSON object:
        each program's factory, the name of the function that its module
        defines and its page calls (such as createStackdrop), and site_icon,
        the program whose icon is the site's (the first; the manifest names
        it as a maskable icon too, which the web build draws for it alone).

    site.py worker <site folder> <shared file>... --programs <program>...
        <site folder>/sw.js from sw.js.in: the files that it stores on the
        first visit (the shared files), each program's own files (its page,
        .js and .wasm), which it stores once the program is opened, the
        SHA-256 of every one of them, and the cache name, a hash of those and
        of sw.js.in, so that any changed file makes a new cache. Run by
        `cmake --install` once the files are in place (service_worker.cmake).
"""

import hashlib
import html
import json
import pathlib
import re
import sys

WEB = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(WEB.parent / "scripts" / "lib"))
import program_data  # noqa: E402


def fill(template, values):
    """The template with each @name@ replaced by its value; a name without a
    value is an error, so that no placeholder reaches a download."""
    return re.sub(r"@([a-z_]+)@", lambda match: values[match.group(1)], template)


def capitalised(text):
    return text[:1].upper() + text[1:]


def factory(program):
    return "create" + capitalised(program)


def js(value):
    """A value as JSON, which JavaScript reads as it is, inside a <script>
    element too."""
    return json.dumps(value, ensure_ascii=False).replace("</", "<\\/")


def pages(folder, programs):
    data = {program: program_data.load(program_data.ROOT / program / "program.json") for program in programs}
    titles = [d["title"] for d in data.values()]
    summaries = [d["summary"] for d in data.values()]
    site_title = ", ".join(titles)
    count = capitalised(program_data.count_word(len(programs)))
    page_template = (WEB / "program.html.in").read_text(encoding="utf-8")
    section_template = (WEB / "index_section.html.in").read_text(encoding="utf-8")
    folder.mkdir(parents=True, exist_ok=True)
    sections = []
    shortcuts = []
    for program, d in data.items():
        page = fill(page_template, {
            "program": program, "program_title": html.escape(d["title"], quote=True),
            "site_title": html.escape(site_title, quote=True), "factory": factory(program),
            "program_title_js": js(d["title"]), "program_page_keys": program_data.page_keys(d),
            "program_touch_attributes": program_data.touch_attributes(d)})
        (folder / f"{program}.html").write_text(page, encoding="utf-8")
        sections.append(fill(section_template, {
            "program": program, "program_title": html.escape(d["title"], quote=True),
            "program_picture_alt": html.escape(d["picture_alt"], quote=True),
            "program_index_about": program_data.index_about(d)}))
        shortcuts.append(f'    {{ "name": {js(d["title"])}, "url": {js(program + ".html")}, '
                         f'"icons": [{{ "src": {js(program + "-192.png")}, "sizes": "192x192", "type": "image/png" }}] }}')
    index = fill((WEB / "index.html.in").read_text(encoding="utf-8"), {
        "site_title": html.escape(site_title, quote=True), "count_capital": count, "sections": "\n".join(sections)})
    (folder / "index.html").write_text(index, encoding="utf-8")
    about = " and ".join(filter(None, [", ".join(summaries[:-1]), summaries[-1]]))
    manifest = fill((WEB / "site.webmanifest.in").read_text(encoding="utf-8"), {
        "site_name": js(site_title), "site_description": js(f"{count} small programs: {about}."),
        "site_icon": programs[0], "shortcuts": ",\n".join(shortcuts)})
    (folder / "site.webmanifest").write_text(manifest, encoding="utf-8")
    return {"factories": {program: factory(program) for program in programs}, "site_icon": programs[0]}


def worker(site, shared, programs):
    hashes = {}
    for file in sorted(shared) + [f"{p}.{kind}" for p in programs for kind in ("html", "js", "wasm")]:
        hashes[file] = hashlib.sha256((site / file).read_bytes()).hexdigest()
    template_path = WEB / "sw.js.in"
    # The cache name: a hash of each file's name and hash, and the worker's.
    contents = "".join(f"{file} {digest}\n" for file, digest in hashes.items())
    contents += f"sw.js.in {hashlib.sha256(template_path.read_bytes()).hexdigest()}\n"
    worker_js = fill(template_path.read_text(encoding="utf-8"), {
        "site_version": hashlib.sha256(contents.encode()).hexdigest()[:16],
        "shared_files": ", ".join(js(file) for file in sorted(shared)),
        "program_files": "".join(f"\n    {js(p)}: [{', '.join(js(f'{p}.{kind}') for kind in ('html', 'js', 'wasm'))}],"
                                 for p in programs),
        "file_hashes": "".join(f"\n    {js(file)}: {js(digest)}," for file, digest in hashes.items())})
    (site / "sw.js").write_text(worker_js, encoding="utf-8")


def main(argv):
    try:
        if len(argv) >= 3 and argv[1] == "pages":
            print(json.dumps(pages(pathlib.Path(argv[2]), argv[3:] or program_data.programs())))
        elif len(argv) >= 3 and argv[1] == "worker" and "--programs" in argv[3:]:
            split = argv.index("--programs")
            shared, programs = argv[3:split], argv[split + 1:]
            if not shared or not programs:
                sys.exit(__doc__)
            worker(pathlib.Path(argv[2]), shared, programs)
        else:
            sys.exit(__doc__)
    except (OSError, ValueError, KeyError, program_data.ProgramError) as error:
        sys.exit(f"site.py: {error}")


if __name__ == "__main__":
    main(sys.argv)
