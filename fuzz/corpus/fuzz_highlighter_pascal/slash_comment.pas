 still /* comment *) closes here */ y
