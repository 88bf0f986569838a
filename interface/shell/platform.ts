/** True when the web view reports a Windows platform. */
export const isWindows: boolean = typeof navigator !== 'undefined' && (navigator.platform ?? '').startsWith('Win');
