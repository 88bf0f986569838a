// Drawing the waveform on a canvas in device pixels, so every bar edge is sharp.

export interface WaveformColours {
  played: string;
  ahead: string;
  rest: string;
  off: string;
  head: string;
}

export interface WaveformPicture {
  bars: readonly number[];
  /** 0 … 1. */
  progress: number;
  /** The pointer's fraction, or null. */
  hover: number | null;
  off: boolean;
  /** Whether the playhead has a length to stand on. */
  lengthKnown: boolean;
}

/** The colours from the theme's --ply-* properties of the element. */
export function waveformColours(element: Element): WaveformColours {
  const style = getComputedStyle(element);
  const read = (name: string) => style.getPropertyValue(name).trim();
  return {
    played: read('--ply-played'),
    ahead: read('--ply-wave-ahead'),
    rest: read('--ply-wave-rest'),
    off: read('--ply-wave-off'),
    head: read('--ply-head'),
  };
}

/** Draws the picture over the whole canvas; width and height are its backing size in device pixels. */
export function drawWaveform(
  context: CanvasRenderingContext2D,
  width: number,
  height: number,
  picture: WaveformPicture,
  colours: WaveformColours,
): void {
  const { bars, progress, hover, off } = picture;
  context.clearRect(0, 0, width, height);
  if (width <= 0 || height <= 0) return;
  if (bars.length > 0) {
    const step = bars.length > 1 ? (width - 2) / (bars.length - 1) : 0;
    for (let bar = 0; bar < bars.length; bar += 1) {
      const x = Math.round(bar * step);
      let barHeight = Math.max(2, Math.round(bars[bar] * (height - 4)));
      if (barHeight % 2 !== height % 2) barHeight += 1;
      const centre = (x + 1) / width;
      context.fillStyle = off
        ? colours.off
        : centre <= progress
          ? colours.played
          : hover !== null && hover >= centre
            ? colours.ahead
            : colours.rest;
      context.fillRect(x, (height - barHeight) / 2, 2, barHeight);
    }
  } else {
    const y = Math.floor(height / 2) - 1;
    context.fillStyle = off ? colours.off : colours.rest;
    context.fillRect(0, y, width, 2);
    if (!off) {
      context.fillStyle = colours.played;
      context.fillRect(0, y, Math.round(width * progress), 2);
    }
  }
  if (!off && picture.lengthKnown) {
    const x = Math.min(width - 2, Math.max(0, Math.round(width * progress) - 1));
    context.fillStyle = colours.head;
    context.fillRect(x, 0, 2, height);
  }
}
