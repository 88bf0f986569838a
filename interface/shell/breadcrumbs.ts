// The last few things the user did, for diagnostics and feedback.

const MAX_BREADCRUMBS = 5;
const breadcrumbs: string[] = [];

function clockTime(date: Date): string {
  return [date.getHours(), date.getMinutes(), date.getSeconds()].map((part) => String(part).padStart(2, '0')).join(':');
}

/** Notes the text with the local time; only the newest five are kept. */
export function addBreadcrumb(text: string): void {
  breadcrumbs.push(`${clockTime(new Date())} ${text}`);
  if (breadcrumbs.length > MAX_BREADCRUMBS) breadcrumbs.shift();
}

/** The breadcrumbs oldest first, joined by " · "; empty when there are none. */
export function breadcrumbText(): string {
  return breadcrumbs.join(' · ');
}
