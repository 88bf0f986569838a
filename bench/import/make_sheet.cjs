// Writes the import benchmark's workbook with SheetJS: 10,000 tracks of 30
// columns, 20 of them platforms marked live, review, no or left empty.
// Usage: node make_sheet.cjs OUTPUT_FILE
'use strict';
const fs = require('fs');
const path = require('path');
const XLSX = require('xlsx');
const { PLATFORMS } = require('./platforms.cjs');

const out = process.argv[2];
fs.mkdirSync(path.dirname(out), { recursive: true });
const ROWS = 10000;
const marks = ['live', 'live', 'review', 'no', ''];
const genres = ['Ambient', 'Cinematic', 'Corporate', 'Lo-fi', 'Rock', 'Synthwave', 'Jazz', 'Orchestral'];
const moods = ['Calm', 'Dark', 'Happy', 'Epic', 'Sad'];
const keys = ['C', 'Am', 'F#m', 'Bb', 'E'];

const header = ['Title', 'BPM', 'Key', 'Genre', 'Mood', 'Tags', 'Description', 'Notes', 'Year', 'Release', ...PLATFORMS];
const rows = [header];
for (let r = 1; r <= ROWS; r++) {
  rows.push([
    `Track ${r}`,
    String(60 + (r % 120)),
    keys[r % keys.length],
    genres[r % genres.length],
    moods[r % moods.length],
    `tag${r % 40}, tag${(r * 7) % 40}`,
    `A piece number ${r} for the benchmark.`,
    r % 3 === 0 ? `note ${r}` : '',
    String(2010 + (r % 15)),
    `Album ${Math.floor(r / 12)}`,
    ...PLATFORMS.map((_, p) => marks[(r + p) % marks.length]),
  ]);
}
const book = XLSX.utils.book_new();
XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'Tracks');
fs.writeFileSync(out, XLSX.write(book, { type: 'buffer', bookType: 'xlsx' }));
console.log(`${out}: ${ROWS} rows of ${header.length} columns`);
