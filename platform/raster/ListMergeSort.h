#pragma once
// Cairo's bottom-up merge sort of a linked list of edges by x, which the
// scan converter's band walk and SmallPolygon use on the edges that start
// at one sub-row. It is not stable, and which of two edges at one x comes
// first decides whose slope a row worked whole follows, so both sort
// exactly as Cairo does, ties included.
//
// A List names its nodes (a Node: an index or a pointer) and answers:
//   List::kEnd   the node after the last
//   next(n)      the link to the node after n, to read and to write
//   key(n)       n's x
#include <cstddef>
#include <cstdint>

namespace listsort {

// Nodes linked through their own `next`, keyed by their `cell`.
template <class E>
struct PointerLinked {
  static constexpr E* kEnd = nullptr;
  E*& next(E* e) { return e->next; }
  int64_t key(const E* e) const { return e->cell; }
};

// An array's elements linked by index (link[i], -1 after the last), keyed
// by their `cell`.
template <class E>
struct IndexLinked {
  static constexpr int32_t kEnd = -1;
  int32_t* link;
  const E* at;
  int32_t& next(int32_t i) { return link[size_t(i)]; }
  int64_t key(int32_t i) const { return at[size_t(i)].cell; }
};

// Two lists sorted by x merged as Cairo merges them. Ties do not always
// keep the first list first: after a node of the second list has been
// placed, the second list's nodes up to the next node of the first, ties
// included, go before it.
template <class List, class Node>
Node merge(List& l, Node a, Node b) {
  bool fromB = !(l.key(a) <= l.key(b));
  Node head = fromB ? b : a;
  Node* next = &head;
  for (;;) {
    if (!fromB) {
      const int64_t x = l.key(b);
      while (a != List::kEnd && l.key(a) <= x) {
        next = &l.next(a);
        a = *next;
      }
      *next = b;
      if (a == List::kEnd) return head;
    }
    fromB = false;
    const int64_t x = l.key(a);
    while (b != List::kEnd && l.key(b) <= x) {
      next = &l.next(b);
      b = *next;
    }
    *next = a;
    if (b == List::kEnd) return head;
  }
}

// The first 2^(level+1) nodes from `list` on sorted in head; returns the
// rest.
template <class List, class Node>
Node sortPart(List& l, Node list, unsigned level, Node* head) {
  const Node other = l.next(list);
  if (other == List::kEnd) {
    *head = list;
    return List::kEnd;
  }
  Node remaining = l.next(other);
  if (l.key(list) <= l.key(other)) {
    *head = list;
    l.next(other) = List::kEnd;
  } else {
    *head = other;
    l.next(other) = list;
    l.next(list) = List::kEnd;
  }
  for (unsigned i = 0; i < level && remaining != List::kEnd; ++i) {
    Node part;
    remaining = sortPart(l, remaining, i, &part);
    *head = merge(l, *head, part);
  }
  return remaining;
}

// The whole list from `list` on sorted; returns its first node.
template <class List, class Node>
Node sort(List& l, Node list) {
  Node head;
  sortPart(l, list, ~0u, &head);
  return head;
}

}  // namespace listsort
