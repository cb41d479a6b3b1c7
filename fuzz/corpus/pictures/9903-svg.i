<svg xmlns="http://www.w3.org/2000/svg" width="6" height="4"><rect width="6" height="4" fill="#587c97"/><circle cx="3" cy="2" r="1.5" fill="gold"/></svg>
