import type { ComponentChildren, ThHTMLAttributes } from "preact";
import type { Sens } from "./visibles";

type Props = Omit<ThHTMLAttributes<HTMLTableCellElement>, "children"> & {
  // The column's order, when the list is sorted on it.
  sens: Sens | null;
  children: ComponentChildren;
};

// A sortable column's header, shared by the wide and the phone tables. The cell's own click
// sorts it (or, while aligning, targets it); the button inside makes it reachable by Tab and
// Enter, and `aria-sort` tells the order.
export function EnteteTri({ sens, children, ...cellule }: Props) {
  return (
    <th scope="col" aria-sort={sens === null ? "none" : sens === "asc" ? "ascending" : "descending"} {...cellule}>
      <button type="button" class="mod-tri">
        {children}
      </button>
    </th>
  );
}
