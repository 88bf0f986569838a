// The benchmark's twenty platforms: the catalogue has them, and the sheet has a column for each.
'use strict';
exports.PLATFORMS = Array.from({ length: 20 }, (_, at) => `Site ${String.fromCharCode(65 + at)}`);
