// The board search box's placeholder: the longest of its texts that fits.

/** The first of the texts (longest first) whose measured width fits; the last when none does. */
export function longestFitting(texts: readonly string[], width: number, measure: (text: string) => number): string {
  return texts.find((text) => measure(text) <= width) ?? texts[texts.length - 1]!;
}

let canvas: HTMLCanvasElement | null = null;

/** The longest of the texts that fits inside the input's padding, in its own font. */
export function placeholderFor(input: HTMLInputElement, texts: readonly string[]): string {
  const context = (canvas ??= document.createElement('canvas')).getContext('2d');
  if (!context) return texts[0]!;
  const style = getComputedStyle(input);
  context.font = style.font;
  const inner = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  return longestFitting(texts, inner, (text) => context.measureText(text).width);
}
