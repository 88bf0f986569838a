// The interface's texts are Montserrat on every system, so the page brings
// the font itself. Each weight comes as three subsets; the browser fetches a
// subset only when a text uses one of its characters.

const WEIGHTS = [400, 500, 600, 700, 800] as const;

const SUBSETS = [
  {
    file: (weight: number) => `/montserrat-${weight}.woff2`,
    range:
      'U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD',
  },
  {
    file: (weight: number) => `/montserrat-latin-ext-${weight}.woff2`,
    range:
      'U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C0,U+2113,U+2C60-2C7F,U+A720-A7FF',
  },
  {
    file: (weight: number) => `/montserrat-cyrillic-${weight}.woff2`,
    range: 'U+0301,U+0400-045F,U+0490-0491,U+04B0-04B1,U+2116',
  },
];

const MARK = 'data-montserrat-fonts';

function montserratFontFaces(): string {
  return WEIGHTS.flatMap((weight) =>
    SUBSETS.map(
      ({ file, range }) =>
        `@font-face{font-family:"Montserrat";font-style:normal;font-weight:${weight};font-display:swap;` +
        `src:url("${file(weight)}") format("woff2");unicode-range:${range}}`,
    ),
  ).join('\n');
}

/** Adds the Montserrat @font-face rules to the page head, once. */
export function installWindowsFonts(): void {
  if (document.head.querySelector(`style[${MARK}]`)) return;
  const style = document.createElement('style');
  style.setAttribute(MARK, '');
  style.textContent = montserratFontFaces();
  document.head.appendChild(style);
}
