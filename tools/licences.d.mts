export interface LicenceEntry {
  name: string;
  version: string;
  licence: string;
  source: string;
  kind: 'npm' | 'debian' | 'compiled' | 'font';
  texts: string[];
}
export function shippedDebianPackages(listText: string): string[];
export function collectLicences(root: string, sqliteFolder?: string): LicenceEntry[];
