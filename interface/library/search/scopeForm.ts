// When the scope chips take their compact form.

let canvas: CanvasRenderingContext2D | null | undefined;
/** The canvas's font as last set: setting it parses it again, and a title's cut measures many texts. */
let canvasFont = '';

/** A measure of texts in the element's font, read once; 8 px a character when measuring is impossible. */
export function textMeasurer(element: HTMLElement | null): (text: string) => number {
  const fallback = (text: string) => text.length * 8;
  if (!element || typeof document === 'undefined') return fallback;
  canvas ??= document.createElement('canvas').getContext('2d');
  const context = canvas;
  if (!context) return fallback;
  const style = getComputedStyle(element);
  const font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  return (text) => {
    if (canvasFont !== font) {
      context.font = font;
      canvasFont = font;
    }
    return context.measureText(text).width;
  };
}

/** The wide chips fit when the query, its margins and the chips fit in the search box. */
export function needsCompactChips(queryWidth: number, wideChipsWidth: number, searchBoxWidth: number): boolean {
  return 40 + queryWidth + 24 + wideChipsWidth + 40 > searchBoxWidth;
}
