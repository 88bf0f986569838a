#!/usr/bin/env python3
"""Writes the walk benchmark's tree: 200 artist folders of 99 album folders
(20,000 folders with the root), 10 audio files in each (200,000 files), sparse,
of varied sizes, with no name the walk skips. Usage: make_tree.py FOLDER"""
import os
import sys

root = sys.argv[1]
EXTENSIONS = ("wav", "mp3", "flac", "aiff", "m4a")


def fill(folder, seed):
    os.makedirs(folder)
    for n in range(10):
        path = os.path.join(folder, f"Take {n:02d} v{seed % 7}.{EXTENSIONS[(seed + n) % len(EXTENSIONS)]}")
        with open(path, "wb") as out:
            out.truncate(1000 + (seed * 7919 + n * 104729) % 50_000_000)


for artist in range(200):
    artist_folder = os.path.join(root, f"Artist {artist:03d}")
    fill(artist_folder, artist)
    for album in range(99):
        fill(os.path.join(artist_folder, f"Album {album:02d}"), artist * 100 + album)
