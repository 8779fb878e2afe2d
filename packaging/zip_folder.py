#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Packs a folder as a zip that depends only on the files' paths, contents and
executable bits, so that the same files give the same bytes wherever and
whenever they are packed: the downloads (the Windows zip, the web site).

Each regular file under the folder is one entry, named by its path from the
folder with / between folders, in sorted order. Every entry is dated the given
day at 00:00, made on Unix with mode 0755 (any execute bit set) or 0644,
deflated at level 9, with no extra fields (libarchive's access and change
times are what make its zips differ) and no comment. Folders get no entries of
their own: unpacking makes them from the paths. Symbolic links and other
special files stop it, as a download holds none.

    zip_folder.py <folder> <zip> <YYYY-MM-DD>
"""
import datetime
import os
import stat
import sys
import zipfile

DEFLATE_LEVEL = 9
UNIX = 3  # the zip format's "made on" code for Unix, under which unzip honours the mode


def entries(folder):
    """The folder's regular files as (name in the zip, path), sorted by name."""
    found = []
    for parent, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(parent, name)
            mode = os.lstat(path).st_mode
            if stat.S_ISDIR(mode):
                continue
            if not stat.S_ISREG(mode):
                sys.exit(f"zip_folder: {path} is neither a file nor a folder")
            found.append((os.path.relpath(path, folder).replace(os.sep, "/"), path))
    return sorted(found)


def pack(folder, zip_path, day):
    date_time = (day.year, day.month, day.day, 0, 0, 0)
    files = entries(folder)
    if not files:
        sys.exit(f"zip_folder: {folder} holds no files")
    partial = zip_path + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for name, path in files:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = UNIX
            executable = os.stat(path).st_mode & 0o111
            info.external_attr = (stat.S_IFREG | (0o755 if executable else 0o644)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=DEFLATE_LEVEL)
    # Only a whole zip gets the final name.
    os.replace(partial, zip_path)


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: zip_folder.py <folder> <zip> <YYYY-MM-DD>")
    folder, zip_path, date = argv[1:]
    if not os.path.isdir(folder):
        sys.exit(f"zip_folder: {folder} is not a folder")
    try:
        day = datetime.date.fromisoformat(date)
    except ValueError:
        sys.exit(f"zip_folder: '{date}' is not a date YYYY-MM-DD")
    if day.year < 1980:
        sys.exit(f"zip_folder: {date} is before 1980, which a zip cannot date")
    pack(folder, zip_path, day)


if __name__ == "__main__":
    main(sys.argv)
