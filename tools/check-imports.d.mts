export const LAYERS: Readonly<Record<string, number>>;
export function importedSpecifiers(text: string): string[];
export function checkImports(files: ReadonlyMap<string, string>): string[];
export function readInterface(folder: string): Map<string, string>;
