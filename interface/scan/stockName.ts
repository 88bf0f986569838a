// Marketplace-style file names: author_night-drive_main-01_full-version.
export interface StockName {
  title: string;
  /** main, short, loop, other or stem. */
  type: string;
  digits: string;
  label: string;
}

const HAS_STOCK_TYPE = /_(?:main|short|loop|other|stem)-\d{2}_/i;
const TYPE_PART = /^(main|short|loop|other|stem)-(\d{2})$/i;
const TITLE_PART = /^[a-z0-9]+(?:-[a-z0-9]+)*$/;

/** The parts of a marketplace-style name, or null for any other name. */
export function parseStockName(name: string): StockName | null {
  // Most names hold no underscore: the expression is not run for them.
  if (!name.includes('_') || !HAS_STOCK_TYPE.test(name)) return null;
  const parts = name.normalize('NFKC').trim().split('_');
  if (parts.length < 4) return null;
  const type = TYPE_PART.exec(parts[parts.length - 2]);
  const title = parts[parts.length - 3];
  if (!type || !TITLE_PART.test(title)) return null;
  if (parts.slice(0, parts.length - 3).some((part) => part === '')) return null;
  return {
    title: title.split('-').join(' '),
    type: type[1].toLowerCase(),
    digits: type[2],
    label: parts[parts.length - 1],
  };
}
