// Copyright Orvo Studio authors.
