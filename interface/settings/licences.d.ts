// The notices the build gathers into a script of their own.
declare module 'virtual:licences' {
  const entries: import('../../tools/licences.mjs').LicenceEntry[];
  export default entries;
}
