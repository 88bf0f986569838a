// The peer: SheetJS reading one sheet of a file to arrays of text, as an
// import would need it. Prints {ms, peakKb, rows} as JSON.
// Usage: node sheetjs_read.cjs FILE SHEET
'use strict';
const XLSX = require('xlsx');

const [file, sheet] = process.argv.slice(2);
const started = process.hrtime.bigint();
const workbook = XLSX.readFile(file, { sheets: sheet, dense: true });
const rows = XLSX.utils.sheet_to_json(workbook.Sheets[sheet], { header: 1, raw: false, defval: '' });
const ms = Number(process.hrtime.bigint() - started) / 1e6;
console.log(JSON.stringify({ ms, peakKb: process.resourceUsage().maxRSS, rows: rows.length }));
