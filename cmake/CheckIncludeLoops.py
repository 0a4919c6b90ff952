#!/usr/bin/env python3
"""Fails when files include each other in a loop.

A header and its source file are one node; an include of a project header from either is an
edge. Every strongly connected set of more than one node is a loop, printed with its files.
usage: CheckIncludeLoops.py <source root> <folder>... [--stamp <file>]
"""
import os, re, sys
from collections import defaultdict
args = sys.argv[1:]
stamp = None
if '--stamp' in args:
    i = args.index('--stamp')
    stamp = args[i + 1]
    del args[i:i + 2]
root = args[0]
folders = args[1:]
inc = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
graph = defaultdict(set)
for top in folders:
    for d, _, files in os.walk(os.path.join(root, top)):
        for f in files:
            if not f.endswith(('.h', '.cpp')): continue
            p = os.path.join(d, f)
            rel = os.path.relpath(p, root)
            node = os.path.splitext(rel)[0]
            graph[node]
            for m in inc.finditer(open(p, encoding='utf-8', errors='replace').read()):
                tgt = os.path.splitext(m.group(1))[0]
                if tgt != node and os.path.exists(os.path.join(root, m.group(1))):
                    graph[node].add(tgt)
# Tarjan
index = {}; low = {}; stack = []; on = set(); sccs = []; counter = [0]
sys.setrecursionlimit(100000)
def strong(v):
    index[v] = low[v] = counter[0]; counter[0] += 1; stack.append(v); on.add(v)
    for w in graph.get(v, ()):
        if w not in index: strong(w); low[v] = min(low[v], low[w])
        elif w in on: low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        comp = []
        while True:
            w = stack.pop(); on.discard(w); comp.append(w)
            if w == v: break
        if len(comp) > 1: sccs.append(sorted(comp))
for v in list(graph):
    if v not in index: strong(v)
for c in sccs:
    print('Include loop between ' + ', '.join(c), file=sys.stderr)
if sccs:
    sys.exit(1)
if stamp:
    open(stamp, 'w').close()
