// Writes the benchmark workbook with SheetJS: 100,000 rows of 20 columns
// (texts, whole and fractional numbers, dates) as xlsx, xlsb and ods.
// Usage: node make_sheets.cjs OUTPUT_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const XLSX = require('xlsx');

const out = process.argv[2];
fs.mkdirSync(out, { recursive: true });
const ROWS = 100000;
const COLUMNS = 20;
const genres = ['Ambient', 'Cinematic', 'Corporate', 'Lo-fi', 'Rock', 'Synthwave', 'Jazz', 'Orchestral'];

const ws = {};
for (let c = 0; c < COLUMNS; c++) ws[XLSX.utils.encode_cell({ r: 0, c })] = { t: 's', v: `Column ${c + 1}` };
for (let r = 1; r <= ROWS; r++) {
  for (let c = 0; c < COLUMNS; c++) {
    const ref = XLSX.utils.encode_cell({ r, c });
    switch (c % 5) {
      case 0: ws[ref] = { t: 's', v: `Track ${r} part ${c}` }; break;
      case 1: ws[ref] = { t: 'n', v: (r * 7 + c) % 200 }; break;
      case 2: ws[ref] = { t: 'n', v: 40000 + (r % 5000), z: 'yyyy-mm-dd' }; break;
      case 3: ws[ref] = { t: 's', v: genres[(r + c) % genres.length] }; break;
      default: ws[ref] = { t: 'n', v: r / 7 }; break;
    }
  }
}
ws['!ref'] = XLSX.utils.encode_range({ s: { r: 0, c: 0 }, e: { r: ROWS, c: COLUMNS - 1 } });
const wb = XLSX.utils.book_new();
XLSX.utils.book_append_sheet(wb, ws, 'Tracks');
for (const bookType of ['xlsx', 'xlsb', 'ods']) {
  XLSX.writeFile(wb, path.join(out, `tracks.${bookType}`), { bookType, compression: true });
}
