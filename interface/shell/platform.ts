const platformName: string = typeof navigator !== 'undefined' ? (navigator.platform ?? '') : '';

/** True when the web view reports a Windows platform. */
export const isWindows: boolean = platformName.startsWith('Win');

/**
 * The key branch: Ctrl plays Command's part and key texts are words
 * ("Ctrl+Z") everywhere but on macOS, whose texts are glyphs ("⌘Z").
 */
export const usesCtrlKeys: boolean = !platformName.startsWith('Mac');
