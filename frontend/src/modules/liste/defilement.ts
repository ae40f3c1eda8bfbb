// The element whose scrolling moves the list: the nearest scrolling ancestor, else the page.
export function conteneurDefilant(element: Element | null): Element {
  for (let e = element?.parentElement ?? null; e; e = e.parentElement) {
    const style = getComputedStyle(e);
    if (/(auto|scroll)/.test(style.overflowY) && e.scrollHeight > e.clientHeight) return e;
  }
  return document.scrollingElement ?? document.documentElement;
}
