export function sineSource(frequency: number, seconds: number): string;
export function writeTone(path: string, source?: string, outputOptions?: readonly string[]): void;
