/** The range a count is reported in, so usage data never carries exact sizes. */
export function sizeBucket(count: number): '0' | '1-75' | '76-300' | '301-1000' | '1000+' {
  if (count <= 0) return '0';
  if (count <= 75) return '1-75';
  if (count <= 300) return '76-300';
  if (count <= 1000) return '301-1000';
  return '1000+';
}
